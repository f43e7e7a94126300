// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/main_window.h"

#include "chem/clean_up.h"
#include "chem/smiles.h"
#include "chem/smiles_file.h"

#include "core/app/edit_commands.h"
#include "core/app/frame_layout.h"
#include "core/app/help.h"
#include "core/app/lifecycle.h"
#include "core/app/settings.h"
#include "core/app/startup.h"
#include "core/canvas/selection.h"
#include "core/commands.h"
#include "core/formats/ksb.h"
#include "core/model/clipboard.h"
#include "core/model/document_style.h"
#include "core/model/molecule.h"
#include "core/render/document_renderer.h"
#include "core/render/print_drawing.h"
#include "core/ui/document_info.h"
#include "core/ui/label_edit.h"
#include "qt/about_dialog.h"
#include "qt/app_icon.h"
#include "qt/close_button.h"
#include "qt/conversions.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/label_dialog.h"
#include "qt/menus.h"
#include "qt/minimized_draw_window.h"
#include "qt/properties_dialog.h"
#include "qt/qpainter_surface.h"
#include "qt/ruler.h"
#include "qt/scroll_bar.h"
#include "qt/settings_dialog.h"
#include "qt/splash_window.h"
#include "qt/statistics_dialog.h"
#include "qt/status_bar.h"
#include "qt/system_clipboard.h"
#include "qt/toolbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWheelEvent>

#include <sstream>

namespace kestro {

namespace {

// timerTick runs at this rate and compares app_.ticks with splashTick, so changing the period also
// changes how long the splash stays up.
constexpr int timerPeriodMs = 1000;
/// How often the recovery copy is looked at: its interval is kept to within this.
constexpr int autosavePeriodMs = 250;
/// Where pasted molecules go on the visible page when the pointer is elsewhere.
constexpr float pasteLeft = 15, pasteTop = 10;

/// The first dropped local file the file commands can open.
std::optional<std::string> droppedFile(const QMimeData* data) {
    // Both dragEnterEvent and dropEvent ask here, so a drag is accepted on entry by the same test
    // that picks the file on drop. When several files are dropped, the first openable one wins and
    // the rest are ignored.
    if (!data) return std::nullopt;
    for (const QUrl& url : data->urls()) {
        // toLocalFile gives an empty string for a URL that is not a local file, so such URLs are
        // passed over first.
        if (!url.isLocalFile()) continue;
        const std::string path = url.toLocalFile().toStdString();
        if (isOpenable(path)) return path;
    }
    return std::nullopt;
}

/// A copy's time as the interface language's locale writes it, short.
QString copyTime(int64_t savedAt, int32_t language) {
    // The system locale is kept when its language already matches, so the user's own regional
    // formats survive: a British system with the English interface keeps British dates, while a
    // German one falls back to QLocale's default for English.
    const QLocale::Language wanted = language == Russian ? QLocale::Russian : QLocale::English;
    QLocale locale = QLocale::system();
    if (locale.language() != wanted) locale = QLocale(wanted);
    return locale.toString(QDateTime::fromSecsSinceEpoch(savedAt), QLocale::ShortFormat);
}

} // namespace

// The folder is looked for before any window exists, because the constructor derives the settings
// file and the recovery folder from it. Without one the user gets a message and the caller gets
// null, which it has to test.
std::unique_ptr<MainWindow> MainWindow::create(const Options& options) {
    const InstallFolder folder = findInstallFolder();
    if (!folder) {
        const std::string_view text = installFolderMessage(*folder.error);
        if (options.dialogs)
            options.dialogs->messageBox(text, messageCaption, MessageIcon::Error,
                                        MessageButtons::Ok);
        else
            showMessageBox(nullptr, text, messageCaption, MessageIcon::Error, MessageButtons::Ok);
        return nullptr;
    }
    return std::unique_ptr<MainWindow>(new MainWindow(*folder, options));
}

// Members are initialised in the order the class declares them, whatever order this list has.
// host_ and measure_ must come before session_, session_ before app_, settings_ and view_, which
// are taken from it, and recoveryFolder_ before recovery_.
MainWindow::MainWindow(const std::string& installFolder, const Options& options)
    : host_(*this, options.dialogs), measure_(makeMeasuringSurface()), session_(host_, *measure_),
      app_(session_.app()), settings_(session_.settings()), view_(session_.view()),
      client_(new QWidget(this)), menus_(new Menus(this)),
      programFolder_(QCoreApplication::applicationDirPath().toStdString()),
      recoveryFolder_(kestro::recoveryFolder(installFolder)),
      recovery_(RecoveryCopy::claim(recoveryFolder_, RecoveryClock::now())) {
    session_.setLabelDialog([this](Document& doc, const LabelDialogRequest& request) {
        return editLabelOf(doc, request);
    });
    app_.settingsFile = settingsPath(installFolder);
    app_.readSmilesFile = readSmilesFile;
    // The result is held until the language is set and Qt's own texts are translated, so that a
    // failed load is reported in the language the interface will use. Any stored language other
    // than Russian becomes English.
    const IoResult loaded = loadSettings(app_.settingsFile, settings_);
    // The interface comes up in the language chosen last.
    app_.language = settings_.language == Russian ? Russian : English;
    translateQt(app_.language);
    showMessage(host_, loaded, app_.language);
    app_.recent = readRecentFiles(app_.settingsFile);
    view_.zoom = settings_.zoom;
    app_.printerMargins = printerMargins(host_.defaultPrinterSheet());

    menus_->load(app_.language);
    menus_->useKeys(settings_.standardKeys);
    menus_->showRecentFiles(app_.recent.paths);
    setColorChecks(commands_, app_.colorIndex);
    setLanguageChecks(commands_, app_.language);
    connect(menus_, &Menus::triggered, this, &MainWindow::runCommand);
    connect(menus_, &Menus::fileMenuOpening, this, &MainWindow::checkRecentFiles);
    setWindowTitle(QString::fromStdString(app_.title));
    setWindowIcon(applicationIcon());

    setCentralWidget(client_);
    // The children of client_ are placed by hand, not by a Qt layout. This filter is what turns
    // each resize of client_ into a call of clientResized.
    client_->installEventFilter(this);
    // Until the window is shown maximized, the client area is as large as the screen.
    resize(screen()->size());

    // This has to come before a startup document is opened, because openDrawWindow enables the
    // document commands in the same commands_.
    greyAtStartup(commands_);
    // clientResized uses toolbar_ without a null test, so the toolbar must exist before client_
    // delivers its first resize event.
    toolbar_ = new Toolbar(client_, *menus_);
    toolbar_->setGeometry(0, 0, client_->width(), Toolbar::barHeight);
    connect(&timer_, &QTimer::timeout, this, &MainWindow::timerTick);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &MainWindow::takeDrawingFromSystemClipboard);
    takeDrawingFromSystemClipboard(); // copied in another Kestrobel before this one started
    if (settings_.statusBar) createStatusBar();
    applyCommands();

    if (settings_.startupNew) {
        if (settings_.showRuler) showRulers();
        if (!drawWindow_) newDocument();
        // newDocument normally opens the window through resetView. This call covers the case where
        // it reports that no new document was made; if the window is already there, it only
        // repaints.
        openDrawWindow();
    }
    // A file named on the command line takes precedence over the splash, which would leave the
    // draw window disabled until it closed.
    if (const auto path = commandLinePath(options.commandLine))
        openCommandLineDocument(*path);
    else if (settings_.showSplash)
        showSplash();

    // Made after the draw window and the rulers: a new child widget stands above its older
    // siblings, and createKestrobar reads from drawWindow_ whether a document is open.
    createKestrobar();
    setAcceptDrops(true);
    // Paste can take a Molfile or SMILES another program copies.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // This only ever turns Paste on. With no draw window the command is left alone, and
        // openDrawWindow asks the same question when a window opens.
        if (drawWindow_ && moleculesFromOtherProgram()) setCommandEnabled(cmd::Paste, true);
    });

    timer_.start(timerPeriodMs);
    connect(&autosave_, &QTimer::timeout, this, &MainWindow::keepRecoveryCopy);
    autosave_.start(autosavePeriodMs);
    // Once the window is up, so that the question stands over it.
    QTimer::singleShot(0, this, &MainWindow::offerRecovery);
}

// Goes through the orphan copies until one is restored. A copy that is declined or cannot be read
// is discarded and the next one is offered; after the first success the loop ends, and later
// copies are neither asked about nor discarded here.
void MainWindow::offerRecovery() {
    for (OrphanCopy& orphan : findOrphanCopies(recoveryFolder_)) {
        const std::string time = copyTime(orphan.savedAt, app_.language).toStdString();
        if (host_.messageBox(withDate(restoreQuestion, app_.language, time), messageCaption,
                             MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
            orphan.discard();
            continue;
        }
        if (!drawWindow_) openDrawWindow();
        // Reading comes after the window is opened, so an unreadable copy still leaves a draw
        // window on screen behind the error message.
        if (!restoreCopy(session_, orphan.path).done()) {
            host_.messageBox(withDate(unreadableCopy, app_.language, time), messageCaption,
                             MessageIcon::Error, MessageButtons::Ok);
            orphan.discard();
            continue;
        }
        // recovery_ is empty when no copy could be claimed; the drawing is then restored but not
        // adopted. session_.changes() must be read after restoreCopy, so that the adopted copy is
        // matched with the restored state. The orphan is moved from here and must not be used
        // afterwards.
        if (recovery_)
            recovery_->adopt(std::move(orphan), session_.changes(), RecoveryClock::now());
        resetView();
        drawWindow_->setFocus();
        showState();
        return;
    }
}

// Called by the autosave_ timer and by showState. The second argument says whether a copy is
// wanted at all: it is false once the drawing is saved or the draw window is gone. The interval is
// left to update, which gets the time and autosaveSeconds on each call.
void MainWindow::keepRecoveryCopy() {
    if (!recovery_) return;
    recovery_->update(session_.document(), session_.modified() && drawWindow_, session_.changes(),
                      RecoveryClock::now(), settings_.autosaveSeconds);
}

MainWindow::~MainWindow() {
    // The child windows go first, while the state they refer to is still there.
    delete client_;
}

StatusBar* MainWindow::status() const {
    return status_;
}
// Null when no drawing is open. A collapsed draw window is only hidden, so it is still returned;
// view_.collapsed tells the two states apart.
DrawWindow* MainWindow::drawWindow() const {
    return drawWindow_;
}
Kestrobar* MainWindow::kestrobar() const {
    return kestrobar_;
}
SplashWindow* MainWindow::splash() const {
    return splash_;
}
CloseButton* MainWindow::closeButton() const {
    return closeButton_;
}
Ruler* MainWindow::horizontalRuler() const {
    return horizontalRuler_;
}
Ruler* MainWindow::verticalRuler() const {
    return verticalRuler_;
}
MinimizedDrawWindow* MainWindow::minimizedDrawWindow() const {
    return minimized_;
}

// Can be called at any time, even before there is a draw window: it creates only the rulers that
// are missing and repaints both.
void MainWindow::showRulers() {
    const ClientRect c = clientRect();
    if (!verticalRuler_) {
        verticalRuler_ = new Ruler(Qt::Vertical, client_, view_, app_.printerMargins);
        verticalRuler_->place(c, statusHeight());
        verticalRuler_->show();
    }
    if (!horizontalRuler_) {
        horizontalRuler_ = new Ruler(Qt::Horizontal, client_, view_, app_.printerMargins);
        // closeRulers deletes the rulers, including the one that sends this signal. The queued
        // connection lets the ruler finish its own event handler first; a direct one would destroy
        // it in the middle of that.
        connect(horizontalRuler_, &Ruler::closeRequested, this, &MainWindow::closeRulers,
                Qt::QueuedConnection);
        horizontalRuler_->place(c, statusHeight());
        horizontalRuler_->show();
        // The page scroll bar's placement depends on whether the horizontal ruler exists, so it is
        // laid out again here and in destroyRulers. The vertical ruler does not enter into it.
        layoutChildren();
    }
    // The palette floats over everything in the client area.
    if (kestrobar_) kestrobar_->raise();
    verticalRuler_->update();
    horizontalRuler_->update();
}

void MainWindow::destroyRulers() {
    const bool horizontal = horizontalRuler_ != nullptr;
    // Plain deletes, so no ruler may be running code when this is called. showRulers later tests
    // these members for null, so they have to clear themselves when the ruler dies, as a QPointer
    // does.
    delete verticalRuler_;
    delete horizontalRuler_;
    if (horizontal) layoutChildren();
}

// The setting goes off first, so that a draw window opened later does not bring the rulers back.
// The full layout then gives the room they took to the others.
void MainWindow::closeRulers() {
    settings_.showRuler = false;
    destroyRulers();
    clientResized();
}

void MainWindow::updateRulers(Qt::Orientation orientation) {
    Ruler* ruler = orientation == Qt::Horizontal ? horizontalRuler_ : verticalRuler_;
    if (ruler) ruler->update();
}

// Both the old and the new place are repainted. Without the first the previous mark would stay on
// the ruler.
void MainWindow::moveRulerMarks(QPoint from, QPoint to) {
    if (horizontalRuler_) {
        horizontalRuler_->updateStrip(from.x());
        horizontalRuler_->updateStrip(to.x());
    }
    if (verticalRuler_) {
        verticalRuler_->updateStrip(from.y());
        verticalRuler_->updateStrip(to.y());
    }
}

// A new palette takes language, document state and tool from app_ and drawWindow_, so switching it
// off and on again loses nothing. Tool choices travel both ways: the palette writes
// app_.currentTool here, and showState sends it back.
void MainWindow::createKestrobar() {
    kestrobar_ = new Kestrobar(client_);
    kestrobar_->setLanguage(app_.language);
    kestrobar_->setDocumentOpen(drawWindow_ != nullptr);
    kestrobar_->setCurrentTool(app_.currentTool);
    connect(kestrobar_, &Kestrobar::toolSelected, this,
            [this](Tool tool) { app_.currentTool = tool; });
    connect(kestrobar_, &Kestrobar::hintChanged, this,
            [this](const QString& text) { setStatusText(statusMessagePart, text); });
    connect(kestrobar_, &Kestrobar::drawWindowRefresh, this, [this](bool resetOverlay) {
        if (!drawWindow_) return;
        if (resetOverlay) view_.overlayMode = Overlay::Shown;
        drawWindow_->update();
        drawWindow_->setFocus();
    });
    kestrobar_->place();
    setCommandChecked(cmd::Kestrobar, true);
}

void MainWindow::toggleKestrobar() {
    if (kestrobar_) {
        // Hidden at once but deleted later, when control is back in the event loop. Clearing the
        // member right away makes all code that runs in between treat the palette as gone.
        // toggleStatusBar works the same way.
        kestrobar_->hide();
        kestrobar_->deleteLater();
        kestrobar_ = nullptr;
        setCommandChecked(cmd::Kestrobar, false);
    } else {
        createKestrobar();
    }
}

void MainWindow::toggleStatusBar() {
    if (status_) {
        status_->hide();
        status_->deleteLater();
        status_ = nullptr;
        setCommandChecked(cmd::StatusBar, false);
    } else {
        createStatusBar();
    }
    // Taken from the pointer, after the bar was made or dropped, so the setting cannot disagree
    // with the window. It is written to the settings file now, not only on closing.
    settings_.statusBar = status_ != nullptr;
    clientResized();
    showMessage(host_, writeStatusBar(app_.settingsFile, settings_.statusBar), app_.language);
}

// Brings a drawing from the system clipboard into the session's own clipboard, so that
// pasteCommand can use it. clipboardFilled is set even with no draw window open; openDrawWindow
// reads it later to enable Paste.
void MainWindow::takeDrawingFromSystemClipboard() {
    const std::optional<std::string> ksb = drawingOnClipboard();
    // dataChanged also fires for this program's own copies and can repeat for the same content.
    // Neither the drawing the host put there nor the one taken last is read again.
    if (!ksb || *ksb == host_.clipboardDrawing() || *ksb == takenDrawing_) return;
    std::istringstream in(*ksb);
    Document picture;
    // The text is read into a separate document, so a failed read leaves the session's clipboard
    // and takenDrawing_ as they were.
    if (!readKsb(in, picture, session_.readContext()).done()) return;
    takenDrawing_ = *ksb;
    copyDocument(session_.clipboard(), picture);
    app_.clipboardFilled = true;
    if (drawWindow_) setCommandEnabled(cmd::Paste, true);
}

void MainWindow::createStatusBar() {
    status_ = new StatusBar(client_);
    const ClientRect c = clientRect();
    status_->setGeometry(0, c.bottom - StatusBar::barHeight, c.width(), StatusBar::barHeight);
    status_->show();
    status_->divide(c.width(), fontMetrics());
    showZoom();
    // On a timer that is already running, start begins a fresh full period, so the next tick comes
    // one whole period after the bar appears.
    timer_.start(timerPeriodMs);
    setCommandChecked(cmd::StatusBar, true);
}

// The in, out and actual-size commands keep the document point at the middle of the draw window
// where it is. The two fitting commands choose a new centre instead, the page's or the drawing's,
// and so pass no position to hold.
void MainWindow::zoomCommand(int32_t id) {
    if (!drawWindow_) return;
    const QRect area = drawWindow_->clientRect();
    const QPointF middle = QRectF(area).center();
    const DocPoint shown = documentPoint(view_, middle.x(), middle.y());
    // zoomTo expects the position in client_'s coordinates, not the draw window's; zoomByWheel
    // maps the pointer the same way.
    const QPoint at = drawWindow_->mapTo(client_, middle.toPoint());
    const ClientRect c = clientRect();
    switch (id) {
    case cmd::ZoomIn:
        zoomTo(zoomedIn(view_.zoom), shown, at);
        break;
    case cmd::ZoomOut:
        zoomTo(zoomedOut(view_.zoom), shown, at);
        break;
    case cmd::ActualSize:
        zoomTo(actualSize, shown, at);
        break;
    case cmd::FitPage:
        zoomTo(fitPageZoom(c, statusHeight(), settings_.showRuler),
               {pageWidth / 2.0f, pageHeight / 2.0f}, std::nullopt);
        break;
    case cmd::FitDrawing: {
        const int32_t bar = drawWindow_->horizontalBar()->height();
        const Document& doc = session_.document();
        zoomTo(fitDrawingZoom(doc, c, statusHeight(), settings_.showRuler, bar), drawingCentre(doc),
               std::nullopt);
        break;
    }
    default:
        break;
    }
}

// Wheels with fine resolution send less than a full step, so the rest is carried over. With 120
// units to a step, three turns of 50 give sums of 50, 100 and 150: no zoom twice, then one step
// with 30 left. Division truncates towards zero, so -150 likewise gives -1 step and leaves -30.
void MainWindow::zoomByWheel(int32_t delta, QPointF global) {
    wheelZoom_ += delta;
    const int32_t steps = wheelZoom_ / QWheelEvent::DefaultDeltasPerStep;
    wheelZoom_ %= QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0 || !drawWindow_) return;
    const QPointF client = drawWindow_->mapFromGlobal(global);
    zoomTo(zoomedBy(view_.zoom, steps), documentPoint(view_, client.x(), client.y()),
           client_->mapFromGlobal(global).toPoint());
}

// drawWindow_ must not be null; both callers test it first. The status text is set after the zoom,
// from the value view_ then holds.
void MainWindow::zoomTo(int32_t zoom, DocPoint anchor, std::optional<QPoint> at) {
    drawWindow_->zoomTo(zoom, clientRect(), statusHeight(), anchor, at);
    showZoom();
}

// createStatusBar calls this too, because a new bar starts without the zoom text.
void MainWindow::showZoom() {
    setStatusText(statusZoomPart, QString::fromStdString(zoomText(view_.zoom)));
}

void MainWindow::runCommand(int32_t id) {
    // A command's status text lasts until the next command.
    setStatusText(statusMessagePart, {});
    // The recent files have consecutive ids, so the distance from the first is the index:
    // RecentFile + 2 opens paths[2]. openRecentDocument ends in showState itself, hence the early
    // return.
    if (id >= cmd::RecentFile && id < cmd::RecentFile + cmd::recentFileCount) {
        openRecentDocument(static_cast<size_t>(id - cmd::RecentFile));
        return;
    }
    switch (id) {
    case cmd::New:
        newDocument();
        break;
    case cmd::Open:
        openDocument();
        break;
    case cmd::Close:
        if (drawWindow_) drawWindow_->close();
        break;
    case cmd::Save:
        if (drawWindow_) saveDocument(session_);
        break;
    case cmd::SaveAs:
        if (drawWindow_) saveDocumentAs(session_);
        break;
    case cmd::Print:
        if (!drawWindow_) break;
        // No editing while the page is printed.
        drawWindow_->setEnabled(false);
        printDrawing(host_, session_.document(), settings_);
        // The draw window is tested again because it may have gone while the print dialog was up.
        // With the splash still showing it stays disabled, and splashClosed enables it.
        if (drawWindow_) drawWindow_->setEnabled(!splash_);
        break;
    case cmd::Exit:
        close();
        break;
    case cmd::SelectAll:
        if (drawWindow_) selectAllCommand(session_);
        break;
    case cmd::DeselectAll:
        if (drawWindow_) deselectAllCommand(session_);
        break;
    case cmd::Undo:
        if (drawWindow_) session_.undo();
        break;
    case cmd::Redo:
        if (drawWindow_) session_.redo();
        break;
    case cmd::Cut:
        if (drawWindow_) cutCommand(session_);
        break;
    case cmd::Copy:
        if (drawWindow_) copyCommand(session_);
        break;
    case cmd::Paste:
        if (drawWindow_) paste();
        break;
    case cmd::Kestrobar:
        toggleKestrobar();
        break;
    case cmd::StatusBar:
        toggleStatusBar();
        break;
    case cmd::DrawWindow:
        toggleDrawWindow();
        break;
    case cmd::Black:
    case cmd::Yellow:
    case cmd::Magenta:
    case cmd::Red:
    case cmd::Cyan:
    case cmd::Green:
    case cmd::Blue:
    case cmd::White:
    case cmd::OtherColor:
        colorCommand(session_, id);
        break;
    case cmd::Properties:
        if (!drawWindow_) break;
        session_.edit([this](EditContext& ctx) {
            // A cancelled dialog returns an EditResult that names no change; only an accepted one
            // is marked as Change::Properties.
            if (!editProperties(this, app_.language, ctx.doc, app_)) return EditResult{};
            return EditResult{.change = Change::Properties};
        });
        break;
    case cmd::Browse:
        browseManual(host_, app_.language, manualPlaces(programFolder_));
        break;
    case cmd::WebSite:
        openWebSite(host_, app_.language);
        if (drawWindow_) {
            view_.overlayMode = Overlay::Shown;
            drawWindow_->update();
        }
        break;
    case cmd::About:
        AboutDialog(this).exec();
        break;
    case cmd::Settings:
        editSettings();
        break;
    case cmd::AcsStyle:
        applyAcsStyle();
        break;
    case cmd::CopySmiles:
        if (drawWindow_) copySmiles();
        break;
    case cmd::CleanUp:
        if (drawWindow_) cleanUpCommand(session_, cleanUpSelection);
        break;
    case cmd::Statistics:
        StatisticsDialog(app_.language, session_.document(),
                         loadedFromFile(app_, session_.document()) ? app_.documentPath
                                                                   : std::string(untitled),
                         this)
            .exec();
        break;
    case cmd::ZoomIn:
    case cmd::ZoomOut:
    case cmd::ActualSize:
    case cmd::FitPage:
    case cmd::FitDrawing:
        zoomCommand(id);
        break;
    case cmd::English:
        setLanguage(English);
        break;
    case cmd::Russian:
        setLanguage(Russian);
        break;
    default:
        break;
    }
    // A checkable item toggles itself when chosen; the state has the last word.
    showState();
}

void MainWindow::editSettings() {
    if (drawWindow_) drawWindow_->setEnabled(false);
    SettingsDialog(app_.language, settings_, app_.settingsPage, this).exec();
    // The dialog works on settings_ itself, so what follows reads settings_ and not the dialog's
    // result. Rulers are removed even with no drawing open but shown only with one.
    menus_->useKeys(settings_.standardKeys);
    if (!settings_.showRuler) destroyRulers();
    if (!drawWindow_) return;
    if (settings_.showRuler) showRulers();
    drawWindow_->setEnabled(!splash_);
    // The display switches and the rulers may have changed.
    if (!view_.collapsed) drawWindow_->layoutIn(clientRect(), statusHeight());
}

// The style always goes into the settings, which need no drawing. A selection, if there is one, is
// restyled as well, through a single session edit.
void MainWindow::applyAcsStyle() {
    const DocumentStyle style = documentStyle(acs1996);
    applyStyle(settings_, style);
    if (!drawWindow_ || !session_.canvas().selection.exists) return;
    session_.edit([&](EditContext& ctx) {
        if (!applyStyleToSelection(ctx.doc, style, ctx.measure)) return EditResult{};
        EditResult result{.change = Change::AcsStyle};
        // The selection box is computed from the document after the style is applied, since
        // restyling can change the extent of what is selected.
        return result.then(computeSelectionBox(session_.canvas().selection, ctx.doc))
            .then(repaintWith(Overlay::Shown));
    });
}

void MainWindow::timerTick() {
    countTick(app_);
    // The test is for equality, so ticks past splashTick leave a splash alone. The main window is
    // activated afterwards because the splash may have held the focus.
    if (app_.ticks == splashTick && splash_) {
        splash_->close();
        activateWindow();
    }
    if (kestrobar_) kestrobar_->timerTick();
}

// There is at most one splash; asking again brings the existing one forward. A draw window opened
// while it is up is disabled by openDrawWindow.
void MainWindow::showSplash() {
    if (splash_) {
        splash_->activateWindow();
        return;
    }
    splash_ = new SplashWindow(app_.language, this);
    connect(splash_, &SplashWindow::closed, this, &MainWindow::splashClosed);
    // Nothing is drawn under the splash.
    if (drawWindow_) drawWindow_->setEnabled(false);
    splash_->show();
}

void MainWindow::splashClosed() {
    if (!drawWindow_) return;
    // Enabled without looking at splash_, because the splash can still exist while its own closed
    // signal is being handled.
    drawWindow_->setEnabled(true);
    view_.overlayMode = Overlay::Suppressed;
    drawWindow_->update();
}

// Qt's built-in texts are English, so only Russian needs a translation file. The old translator is
// removed first, which does nothing if none was installed; if the file cannot be loaded, Qt's
// texts stay English.
void MainWindow::translateQt(int32_t language) {
    QCoreApplication::removeTranslator(&qtTexts_);
    if (language == Russian &&
        qtTexts_.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts_);
}

void MainWindow::setLanguage(int32_t language) {
    app_.language = language;
    translateQt(language);
    menus_->load(language);
    showMessage(host_, writeLanguage(app_.settingsFile, language), app_.language);
    commands_ =
        menuAfterLanguageSwitch({drawWindow_ != nullptr, kestrobar_ != nullptr, status_ != nullptr},
                                app_, session_.canvas().selection.exists);
    // menuAfterLanguageSwitch builds the whole command state anew and is given neither the
    // document nor the view. Whether atoms are selected and whether the window is collapsed are
    // therefore put in here, before applyCommands shows the result.
    if (!atomsSelected(session_.document())) kestro::setEnabled(commands_, cmd::CleanUp, false);
    if (view_.collapsed) kestro::setChecked(commands_, cmd::DrawWindow, false);
    applyCommands();
    session_.showHistory();
    if (kestrobar_) kestrobar_->setLanguage(language);
    if (minimized_) minimized_->setLanguage(language);
}

bool MainWindow::editLabelOf(Document& doc, const LabelDialogRequest& request) {
    const LabelTarget target{request.label, request.atom, static_cast<float>(request.x),
                             static_cast<float>(request.y)};
    return editLabel(this, app_.language, doc, settings_, target);
}

void MainWindow::newDocument() {
    // The kestro:: is needed: inside the class the plain name finds the member function and hides
    // the free one. If the free function reports that nothing was made, the view keeps its scroll
    // position and selection.
    if (kestro::newDocument(session_)) resetView();
    showState();
}

void MainWindow::openDocument() {
    showOpened(kestro::openDocument(session_));
}

void MainWindow::openRecentDocument(size_t index) {
    if (index >= app_.recent.paths.size()) return;
    // A copy, not a reference: opening a file can change app_.recent, and a reference into its
    // paths might then no longer be valid.
    const std::string path = app_.recent.paths[index];
    showOpened(kestro::openRecentDocument(session_, path));
}

// Runs each time the File menu is about to open, so files that have disappeared drop out of the
// list. The settings file is written only when something was dropped.
void MainWindow::checkRecentFiles() {
    if (dropMissingFiles(app_.recent))
        showMessage(host_, writeRecentFiles(app_.settingsFile, app_.recent), app_.language);
    menus_->showRecentFiles(app_.recent.paths);
}

void MainWindow::showOpened(OpenResult result) {
    // Only a file that was read resets scrolling and selection. Any other result except Cancelled
    // still makes sure a draw window is open and repaints it, and Cancelled leaves the drawing
    // untouched.
    if (result == OpenResult::Read) resetView();
    if (result != OpenResult::Cancelled) {
        if (!drawWindow_) openDrawWindow();
        view_.overlayMode = Overlay::Suppressed;
        drawWindow_->update();
        drawWindow_->setFocus();
    }
    showState();
}

void MainWindow::resetView() {
    view_.scrollX = view_.scrollY = 0;
    // The gesture, hover and selection were about the drawing that is gone.
    if (session_.canvas().selection.exists)
        enableSelectionCommands(host_, session_.document(), false);
    // Must follow the test above, which needs the old selection, and precede openDrawWindow, which
    // enables the selection commands according to the canvas it finds.
    session_.canvas() = {};
    if (!drawWindow_) {
        openDrawWindow();
    } else {
        view_.overlayMode = Overlay::Suppressed;
        drawWindow_->update();
    }
    // From here on drawWindow_ is set, whichever branch ran. The bars are moved to match the
    // scroll offsets zeroed above.
    drawWindow_->pageBar()->setPosition(view_.scrollY);
    updateRulers(Qt::Vertical);
    drawWindow_->horizontalBar()->setPosition(view_.scrollX);
    if (kestrobar_) kestrobar_->update();
}

void MainWindow::closeDocumentAsked() {
    if (askToSave(session_)) closeDrawWindow();
    showState();
}

void MainWindow::openCommandLineDocument(const std::string& path) {
    // The window opens before the file is read, so it is there even when reading fails.
    openDrawWindow();
    kestro::openCommandLineDocument(session_, path);
    showState();
    drawWindow_->update();
}

void MainWindow::toggleDrawWindow() {
    if (drawWindow_ && !view_.collapsed) {
        view_.collapsed = true;
        drawWindow_->hide();
        drawWindow_->pageBar()->hide();
        minimized_ = new MinimizedDrawWindow(app_.language, client_);
        // Restoring goes through runCommand, so it clears the status text and refreshes the state
        // just as the menu item does.
        connect(minimized_, &MinimizedDrawWindow::restoreRequested, this,
                [this] { runCommand(cmd::DrawWindow); });
        minimized_->place(clientRect(), statusHeight());
        minimized_->show();
        setCommandChecked(cmd::DrawWindow, false);
        return;
    }
    view_.collapsed = false;
    if (drawWindow_) {
        restoreDrawWindow();
        return;
    }
    session_.replaceDocument([](Document& doc) { resetStore(doc); });
    app_.hasFileName = false;
    openDrawWindow();
}

void MainWindow::restoreDrawWindow() {
    dropMinimizedDrawWindow();
    setCommandChecked(cmd::DrawWindow, true);
    drawWindow_->setEnabled(!splash_);
    // view_.collapsed must already be false, or layoutChildren returns without showing the page
    // scroll bar. Both layouts are needed because clientResized skips a collapsed window, so its
    // size may be out of date.
    layoutChildren();
    drawWindow_->layoutIn(clientRect(), statusHeight());
    drawWindow_->setFocus();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<std::string> path = droppedFile(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    // The path is already known, so the drop takes the route of a recent file, which asks for no
    // name.
    showOpened(kestro::openRecentDocument(session_, *path));
}

// Gives document coordinates and needs a draw window. A pointer over the window's drawing area
// decides the place; otherwise the visible corner does.
DocPoint MainWindow::pastePoint() const {
    const QPoint pointer = drawWindow_->mapFromGlobal(QCursor::pos());
    if (drawWindow_->clientRect().contains(pointer)) {
        const CanvasPoint p = toDocument(view_, pointer.x(), pointer.y());
        return {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    // The top-left of the page's visible part.
    const CanvasPoint corner = toDocument(view_, 0, 0);
    // The corner lies off the page when the view shows space to the left of it or above it, so
    // negative values become 0. A corner of (100, -20) gives (100 + 15, 0 + 10), which is (115,
    // 10).
    return {static_cast<float>(std::max(corner.x, 0)) + pasteLeft,
            static_cast<float>(std::max(corner.y, 0)) + pasteTop};
}

void MainWindow::paste() {
    // The sources are tried in order: Molfile, SMILES, then the session's own clipboard. A Molfile
    // that pasteMolfileCommand turns down falls through to the next source.
    if (const std::optional<std::string> text = molfileFromOtherProgram())
        if (pasteMolfileCommand(session_, *text, pastePoint())) return;
    if (const std::optional<std::string> text = smilesFromOtherProgram()) {
        // Newer than the internal clipboard: a SMILES that does not parse pastes nothing.
        const IoResult pasted = pasteTextCommand(
            session_, pastePoint(),
            [&text](Document& doc, float left, float top, const ReadContext& context) {
                return addSmilesText(*text, doc, left, top, context);
            });
        if (!pasted.done()) showMessage(host_, pasted, app_.language);
        return;
    }
    pasteCommand(session_);
}

bool MainWindow::moleculesFromOtherProgram() const {
    return molfileFromOtherProgram() || smilesFromOtherProgram();
}

void MainWindow::copySmiles() {
    const Molecule selected = moleculeOf(session_.document(), true).molecule;
    // With nothing selected, or when the SMILES cannot be written, the system clipboard keeps what
    // it had.
    if (selected.atoms.empty()) return;
    const SmilesWritten written = smilesOf(selected);
    if (written.error)
        showMessage(host_, ioFailure(written.error->message), app_.language);
    else
        putSmilesText(written.smiles);
}

// Safe to repeat: an existing window is only repainted. A new one is wired up first, then its
// commands are enabled, and only then is it laid out, so that its signals already have receivers.
void MainWindow::openDrawWindow() {
    if (drawWindow_) {
        drawWindow_->update();
        return;
    }
    drawWindow_ = new DrawWindow(client_, session_);
    connect(drawWindow_, &DrawWindow::closeRequested, this, &MainWindow::closeDocumentAsked);
    connect(drawWindow_, &DrawWindow::rulersChanged, this, &MainWindow::updateRulers);
    connect(drawWindow_, &DrawWindow::rulerMarksMoved, this, &MainWindow::moveRulerMarks);
    closeButton_ = new CloseButton(this, toolbar_);
    connect(closeButton_, &CloseButton::hint, this,
            [this](const QString& text) { setStatusText(statusMessagePart, text); });
    connect(
        closeButton_, &CloseButton::clicked, this,
        [this] {
            // closeDrawWindow gets rid of the close button as well, so the click is queued until
            // the button's own handler is done. By then the window may have closed another way,
            // hence the test.
            if (drawWindow_) drawWindow_->close();
        },
        Qt::QueuedConnection);
    if (kestrobar_) kestrobar_->setDocumentOpen(true);
    enableDocumentCommands(commands_, session_.canvas().selection.exists,
                           app_.clipboardFilled || moleculesFromOtherProgram());
    applyCommands();

    const ClientRect c = clientRect();
    // layoutChildren sets the page scroll bar's range from view_, so the window gets a provisional
    // place before it and its final layout after it.
    drawWindow_->placeProvisionally(c, statusHeight());
    layoutChildren();
    drawWindow_->layoutIn(c, statusHeight());
    if (settings_.showRuler) showRulers();
    // No closed signal has come yet, so splashClosed will enable this window later.
    if (splash_) drawWindow_->setEnabled(false);
    drawWindow_->setFocus();
}

// Closes without asking, so callers must have called askToSave first, as closeDocumentAsked and
// closeEvent do. With no draw window it does nothing.
void MainWindow::closeDrawWindow() {
    if (!drawWindow_) return;
    view_.collapsed = false;
    dropMinimizedDrawWindow();
    // The member is cleared before the window is hidden, because hiding can call back into this
    // class, and those functions must find no draw window.
    DrawWindow* closing = drawWindow_;
    drawWindow_ = nullptr;
    closing->hide();
    closing->pageBar()->hide();
    // It may be inside its own close handler.
    closing->deleteLater();
    if (closeButton_) {
        closeButton_->hide();
        closeButton_->deleteLater();
    }

    // By now drawWindow_ is null, so the layoutChildren inside returns at once instead of placing
    // a scroll bar that is going away.
    destroyRulers();
    session_.canvas() = {};
    if (kestrobar_) kestrobar_->setDocumentOpen(false);
    app_.currentTool = Tool::None;
    greyDocumentCommands(commands_);
    closeDocument(session_);
    // After the window is hidden: hiding it may still name what the pointer was over.
    setStatusText(statusMessagePart, {});
    showState();
}

void MainWindow::dropMinimizedDrawWindow() {
    if (!minimized_) return;
    minimized_->hide();
    minimized_->deleteLater();
    minimized_ = nullptr;
}

// Text meant for a missing bar is dropped, not kept for later.
void MainWindow::setStatusText(int32_t part, const QString& text) {
    if (status_) status_->setText(part, text);
}

// commands_ holds the state of the whole menu; changes are made there and then applied in full.
void MainWindow::setCommandEnabled(int32_t id, bool enabled) {
    kestro::setEnabled(commands_, id, enabled);
    applyCommands();
}

void MainWindow::setCommandChecked(int32_t id, bool checked) {
    kestro::setChecked(commands_, id, checked);
    applyCommands();
}

// Goes straight to the menu item without being recorded in commands_. An id with no action is
// ignored.
void MainWindow::setCommandText(int32_t id, std::string_view text) {
    if (QAction* a = menus_->action(id)) a->setText(qs(text));
}

void MainWindow::invalidateDrawWindow() {
    if (drawWindow_) drawWindow_->update();
}

void MainWindow::applyCommands() {
    menus_->apply(commands_);
}

void MainWindow::showState() {
    // A save, New, Open or Close takes the copy away at once.
    keepRecoveryCopy();
    setWindowTitle(QString::fromStdString(app_.title));
    menus_->showRecentFiles(app_.recent.paths);
    if (kestrobar_) {
        kestrobar_->setCurrentTool(app_.currentTool);
        kestrobar_->update();
    }
    applyCommands();
}

ClientRect MainWindow::clientRect() const {
    return {0, 0, client_->width(), client_->height()};
}

// Zero without a status bar, so the layout code can use it without asking whether there is one.
int32_t MainWindow::statusHeight() const {
    return status_ ? status_->height() : 0;
}

void MainWindow::layoutChildren() {
    // A minimised draw window stays as it is.
    if (!drawWindow_ || view_.collapsed) return;
    ScrollBar* bar = drawWindow_->pageBar();
    const WindowGeometry g = pageScrollBarPlacement(
        clientRect(), toolbar_ != nullptr, horizontalRuler_ != nullptr, status_ != nullptr);
    bar->setGeometry(g.x, g.y, g.width, g.height);
    bar->show();
    bar->setLimit(verticalLimit(view_), view_.viewHeight);
    // The bar and view_.scrollY are set to 0 together so that they agree. Each layout therefore
    // starts from the top of the page, including the one after a resize.
    bar->setPosition(0);
    view_.scrollY = 0;
    updateRulers(Qt::Vertical);
}

// Places everything in client_ again, after a resize and also when the status bar or the rulers
// come or go. The status bar is divided only after it has its new width.
void MainWindow::clientResized() {
    const ClientRect c = clientRect();
    layoutChildren();
    if (horizontalRuler_) horizontalRuler_->place(c, statusHeight());
    if (verticalRuler_) verticalRuler_->place(c, statusHeight());
    if (status_)
        status_->setGeometry(0, c.bottom - StatusBar::barHeight, c.width(), StatusBar::barHeight);
    toolbar_->setGeometry(0, 0, c.width(), Toolbar::barHeight);
    if (kestrobar_) kestrobar_->place();
    if (minimized_) minimized_->place(c, statusHeight());
    if (drawWindow_ && !view_.collapsed) drawWindow_->layoutIn(c, statusHeight());
    if (status_) status_->divide(c.width(), fontMetrics());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt has already given client_ its new size when this event arrives, so clientRect is up to
    // date. The event is passed on, not consumed, and client_ still handles it.
    if (watched == client_ && event->type() == QEvent::Resize) clientResized();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (kestrobar_) kestrobar_->place();
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    // Purely horizontal movement has a vertical delta of 0 and is ignored here. With Ctrl the
    // wheel zooms around the pointer; otherwise it scrolls.
    const int delta = event->angleDelta().y();
    if (!drawWindow_ || delta == 0) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier)
        zoomByWheel(delta, event->globalPosition());
    else
        drawWindow_->scrollByWheel(delta);
    event->accept();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!askToSave(session_)) {
        event->ignore();
        showState();
        return;
    }
    // recovery_ must still be there at this point: closing the window ends in showState, whose
    // keepRecoveryCopy reports that no copy is wanted any more. Only then are the timers stopped
    // and recovery_ released. A failure to save the settings is shown but does not stop the
    // closing.
    closeDrawWindow();
    showMessage(host_, saveSettings(app_.settingsFile, settings_), app_.language);
    timer_.stop();
    autosave_.stop();
    recovery_.reset();
    event->accept();
}

} // namespace kestro
