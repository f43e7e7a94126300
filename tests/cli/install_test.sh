#!/usr/bin/env bash
# An install into a scratch prefix, as `cmake --install BUILD --prefix ~/.local` does it: the
# program, its menu entry (valid for desktop-file-validate), its document types, its icon and the
# manual, with the desktop's caches brought up to date.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
passed=0
failed=0

expect() { # name condition...
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $name"; fi
}

# The prefix is where this desktop looks for data, as ~/.local/share is.
if ! XDG_DATA_DIRS="$prefix/share:/usr/share" cmake --install "$build" --prefix "$prefix" \
    >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi

for file in bin/kestrobel libexec/kestrobel/kestrobel-qt libexec/kestrobel/kestrobel-chem share/applications/kestrobel.desktop share/mime/packages/kestrobel.xml \
    share/icons/hicolor/scalable/apps/kestrobel.svg share/doc/kestrobel/manual.html; do
    expect "installs $file" test -s "$prefix/$file"
done
expect "the program runs" test "$("$prefix/bin/kestrobel" --version)" = "Kestrobel 2.6"
# A picture needs Qt: the installed program finds the part that has it.
printf '<ksb ver=2.1 generator=Kestrobel genver=2.6>\n</ksb>\n' >"$work/empty.ksb"
expect "the installed program paints pictures" env QT_QPA_PLATFORM=offscreen KESTROBEL_HOME="$work" \
    "$prefix/bin/kestrobel" --convert "$work/empty.ksb" "$work/empty.png"
expect "the picture is a PNG" test "$(od -An -tx1 -N4 "$work/empty.png" | tr -d ' \n')" = 89504e47
printf 'CCO ethanol\n' >"$work/ethanol.smi"
expect "the installed program reads SMILES" env KESTROBEL_HOME="$work" \
    "$prefix/bin/kestrobel" --convert "$work/ethanol.smi" "$work/ethanol.mol"
expect "the Molfile holds the molecule" grep -q 'ethanol' "$work/ethanol.mol"

if command -v desktop-file-validate >/dev/null; then
    report=$(desktop-file-validate "$prefix/share/applications/kestrobel.desktop" 2>&1)
    expect "desktop-file-validate has nothing to say: $report" test -z "$report"
else
    expect "desktop-file-validate is installed (apt-get install desktop-file-utils)" false
fi
desktop=$prefix/share/applications/kestrobel.desktop
expect "the menu entry opens documents" grep -qx 'Exec=kestrobel %f' "$desktop"
expect "the menu entry takes both types" \
    grep -qx 'MimeType=application/x-kestrobel;chemical/x-mdl-molfile;' "$desktop"

# shared-mime-info read the types: its caches name them by their patterns.
globs=$prefix/share/mime/globs2
expect "*.ksb is application/x-kestrobel" grep -q ':application/x-kestrobel:\*\.ksb$' "$globs"
expect "*.mol is chemical/x-mdl-molfile" grep -q ':chemical/x-mdl-molfile:\*\.mol$' "$globs"
expect "the desktop knows which program opens them" \
    grep -q '^application/x-kestrobel=kestrobel.desktop;' "$prefix/share/applications/mimeinfo.cache"

icon=$prefix/share/icons/hicolor/scalable/apps/kestrobel.svg
expect "the icon is an SVG picture" grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$icon"
if command -v rsvg-convert >/dev/null; then
    expect "the icon draws" rsvg-convert -w 48 -h 48 "$icon" -o "$work/icon.png"
fi
expect "the manual is a page with its tables" grep -q '<table>' "$prefix/share/doc/kestrobel/manual.html"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
