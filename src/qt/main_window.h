// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The main frame window: the editing session, the commands' states and the child
/// windows that show them.
#pragma once

#include "core/app/lifecycle.h"
#include "core/app/menu_state.h"
#include "core/app/recovery.h"
#include "core/app/session.h"
#include "core/common/geometry.h"
#include "qt/qt_host.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <optional>
#include <string>

namespace kestro {

class CloseButton;
class DrawWindow;
class Kestrobar;
class Menus;
class MinimizedDrawWindow;
class Ruler;
class SplashWindow;
class StatusBar;
class Surface;
class Toolbar;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    struct Options {
        std::string commandLine; ///< the document to open, in double quotes or plain
        Host* dialogs = nullptr; ///< answers the message and file dialogs instead of the user
    };

    /// Runs the start-up sequence. Null when the program has to end because the installation
    /// folder cannot be found or made (a message box has said so).
    static std::unique_ptr<MainWindow> create(const Options& options);
    ~MainWindow() override;

    const AppState& app() const { return session_.app(); }
    const Settings& settings() const { return session_.settings(); }
    const Document& document() const { return session_.document(); }
    const ViewState& view() const { return session_.view(); }
    /// The drawing differs from the one last saved or opened.
    bool modified() const { return session_.modified(); }
    const CommandState& commands() const { return commands_; }
    Host& host() { return host_; }

    /// The main client area, below the menu bar; the child windows live in it.
    QWidget* client() const { return client_; }
    Toolbar* toolbar() const { return toolbar_; }
    StatusBar* status() const;
    DrawWindow* drawWindow() const;
    Kestrobar* kestrobar() const;
    SplashWindow* splash() const;
    CloseButton* closeButton() const;
    Ruler* horizontalRuler() const;
    Ruler* verticalRuler() const;
    /// Stands for the draw window while View ▸ Draw window has minimised it.
    MinimizedDrawWindow* minimizedDrawWindow() const;
    Menus& menus() const { return *menus_; }
    /// Help ▸ Browse looks for the manual from this folder: the executable's until changed.
    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

    /// A command id from the menu, the toolbar, an accelerator or another window.
    void runCommand(int32_t id);
    /// One tick of the one-second timer.
    void timerTick();

    /// Opens the draw window, or repaints it when it exists.
    void openDrawWindow();
    /// Closes the draw window and drops the document with it.
    void closeDrawWindow();

    void setStatusText(int32_t part, const QString& text);
    void setCommandEnabled(int32_t id, bool enabled);
    void setCommandChecked(int32_t id, bool checked);
    void setCommandText(int32_t id, std::string_view text);
    void invalidateDrawWindow();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    MainWindow(const std::string& installFolder, const Options& options);

    void createStatusBar();
    /// The start-up splash, over the window until it is clicked or the fifth tick.
    void showSplash();
    void splashClosed();
    void createKestrobar();
    /// Makes whichever ruler is missing and repaints both.
    void showRulers();
    void destroyRulers();
    /// The corner box: the rulers go and stay off.
    void closeRulers();
    void updateRulers(Qt::Orientation orientation);
    void moveRulerMarks(QPoint from, QPoint to);
    /// The View menu's zoom commands.
    void zoomCommand(int32_t id);
    /// Ctrl+wheel: steps of zoom about the pointer at `global`.
    void zoomByWheel(int32_t delta, QPointF global);
    /// The draw window at `zoom` with `anchor` at `at` in the client area, or in the middle.
    void zoomTo(int32_t zoom, DocPoint anchor, std::optional<QPoint> at);
    void showZoom();
    /// View commands: the window goes when it is there, else it comes.
    void toggleKestrobar();
    void toggleStatusBar();
    /// The Settings dialog, the draw window disabled under it.
    void editSettings();
    /// The label tool's dialog, on the drawing the session hands over.
    bool editLabelOf(Document& doc, const LabelDialogRequest& request);
    /// The ACS 1996 document style: new drawing follows it, and the selection takes it.
    void applyAcsStyle();
    /// Another program (or another Kestrobel) put a picture with a drawing on the system
    /// clipboard: its molecules become what Paste pastes.
    void takeDrawingFromSystemClipboard();
    void newDocument();
    void openDocument();
    /// The File menu's recent document at `index`, newest first.
    void openRecentDocument(size_t index);
    /// After Open: the document shown in an open or repainted draw window.
    void showOpened(OpenResult result);
    /// The recent list without the files that are gone, written back when it changed.
    void checkRecentFiles();
    /// View ▸ Draw window: minimises the window, or restores it, or opens one.
    void toggleDrawWindow();
    void restoreDrawWindow();
    void dropMinimizedDrawWindow();
    /// The page from its top-left corner, in an open or repainted draw window.
    void resetView();
    /// The draw window was asked to close: the save-changes question, then the close.
    void closeDocumentAsked();
    void openCommandLineDocument(const std::string& path);
    /// Paste: a Molfile or SMILES another program put on the system clipboard since the last
    /// Copy, else the internal clipboard.
    void paste();
    /// Whether the system clipboard holds a Molfile or SMILES text from another program.
    bool moleculesFromOtherProgram() const;
    /// Edit ▸ Copy as SMILES: the selected atoms' canonical SMILES as text on the system
    /// clipboard, or the reason there is none.
    void copySmiles();
    /// Where pasted molecules go: the pointer over the page, else the visible page's top-left.
    DocPoint pastePoint() const;
    void setLanguage(int32_t language);
    /// Qt's own texts (dialog buttons, file and colour dialogs) in the interface language.
    void translateQt(int32_t language);
    /// The copies of editors that died, offered newest first until one is restored; the rest
    /// wait for the next start.
    void offerRecovery();
    /// The recovery copy written when it is due, removed when the document is not modified.
    void keepRecoveryCopy();
    /// The title, the current tool and the command states as the state says.
    void showState();
    void applyCommands();

    ClientRect clientRect() const;
    int32_t statusHeight() const;
    /// Places the page scroll bar and takes the page back to its top.
    void layoutChildren();
    /// The client area changed size: every child follows.
    void clientResized();

    CommandState commands_;
    QtHost host_;
    std::unique_ptr<Surface> measure_; ///< measures label text with the screen's fonts
    Session session_;
    std::string takenDrawing_; ///< the KSB document of the last picture Paste was given
    /// The session's values, which the window reads and sets throughout.
    AppState& app_;
    Settings& settings_;
    ViewState& view_;

    QWidget* client_;
    Menus* menus_;
    Toolbar* toolbar_ = nullptr;
    QPointer<StatusBar> status_;
    QPointer<DrawWindow> drawWindow_;
    QPointer<Kestrobar> kestrobar_;
    QPointer<SplashWindow> splash_;
    QPointer<CloseButton> closeButton_; ///< lives with the draw window
    QPointer<Ruler> horizontalRuler_;
    QPointer<Ruler> verticalRuler_;
    QPointer<MinimizedDrawWindow> minimized_;
    QTimer timer_;
    QTranslator qtTexts_;
    std::string programFolder_;
    int32_t wheelZoom_ = 0; ///< Ctrl+wheel turns not yet a whole step
    std::string recoveryFolder_;
    std::unique_ptr<RecoveryCopy> recovery_; ///< null when the recovery folder cannot be used
    QTimer autosave_;
};

} // namespace kestro
