#!/usr/bin/env bash
# Every hostile fixture converted to every format: each output must pass an independent reader
# (Open Babel and RDKit, pngcheck, rsvg-convert, pdfinfo and pdftoppm, libuemf through emf_check;
# the KSB output must convert to itself), or the conversion must fail with a message and write
# nothing. Fixtures named unreadable-* must fail so; the others load, and only a Molfile or SD
# file may be refused.
# No conversion may take long.
#   hostile_test.sh KESTROBEL FIXTURE_DIR EMF_CHECK
set -u
exe=$1
fixtures=$2
emf_check=$3
rdkit_read=$(dirname "$0")/rdkit_read.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROBEL_HOME="$work/home"
passed=0
failed=0

for tool in obabel pngcheck rsvg-convert pdfinfo pdftoppm; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL $tool is not installed (scripts/bootstrap installs it)"
        echo "0 passed, 1 failed"
        exit 1
    fi
done
if ! /usr/bin/python3 -c 'import rdkit' 2>/dev/null; then
    echo "FAIL RDKit for Python is not installed (scripts/bootstrap installs it)"
    echo "0 passed, 1 failed"
    exit 1
fi

# Quiet readers: an exit of 0 and nothing on stderr.
quiet() { # command...
    "$@" >"$work/reader.out" 2>"$work/reader.err" && [ ! -s "$work/reader.err" ]
}
read_ksb() { "$exe" --convert "$1" "$work/again.ksb" 2>"$work/reader.err" && cmp -s "$1" "$work/again.ksb"; }
# Open Babel reads one molecule without an error, and so does RDKit.
read_molfile() { # format file
    obabel -i"$1" "$2" -ocan >"$work/reader.out" 2>"$work/reader.err" &&
        grep -q '^1 molecule converted' "$work/reader.err" && ! grep -q 'Error' "$work/reader.err" &&
        /usr/bin/python3 "$rdkit_read" "$2" 2>"$work/reader.err"
}
read_mol() { read_molfile mol "$1"; }
read_sdf() { read_molfile sdf "$1"; }
read_png() { quiet pngcheck -q "$1"; }
read_svg() { quiet rsvg-convert -o "$work/svg.png" "$1"; }
read_pdf() { quiet pdfinfo "$1" && quiet pdftoppm -r 10 -png -singlefile "$1" "$work/page"; }
read_emf() { "$emf_check" "$1" 2>"$work/reader.err"; }

pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

for input in "$fixtures"/*; do
    name=$(basename "$input")
    for ext in ksb mol sdf png svg pdf emf; do
        out="$work/$name.$ext"
        timeout 20 "$exe" --convert "$input" "$out" >/dev/null 2>"$work/err"
        status=$?
        refused=0
        [ "$status" -eq 1 ] && grep -q '^kestrobel: ' "$work/err" && [ ! -e "$out" ] && refused=1
        if [ "$status" -eq 0 ]; then
            case $name in
                unreadable-*) fail "$name -> .$ext: converted" ;;
                *) if "read_$ext" "$out"; then pass; else
                       fail "$name -> .$ext: the reader refuses it: $(head -c 300 "$work/reader.err")"
                   fi ;;
            esac
        elif [ "$refused" -eq 1 ] && { [[ $name == unreadable-* ]] || [ "$ext" = mol ] || [ "$ext" = sdf ]; }; then
            pass
        else
            fail "$name -> .$ext: exit $status: $(head -c 300 "$work/err")"
        fi
    done
    # The drawing's box instead of the page: as far as the drawing reaches.
    [[ $name == unreadable-* ]] && continue
    for ext in png svg pdf; do
        out="$work/$name.crop.$ext"
        timeout 20 "$exe" --convert "$input" "$out" --crop >/dev/null 2>"$work/err"
        status=$?
        if [ "$status" -eq 0 ]; then
            if "read_$ext" "$out"; then pass; else
                fail "$name -> cropped .$ext: the reader refuses it: $(head -c 300 "$work/reader.err")"
            fi
        elif [ "$status" -eq 1 ] && grep -q '^kestrobel: ' "$work/err" && [ ! -e "$out" ]; then
            pass # a picture too large to draw is refused
        else
            fail "$name -> cropped .$ext: exit $status: $(head -c 300 "$work/err")"
        fi
    done
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
