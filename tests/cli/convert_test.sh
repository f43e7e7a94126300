#!/usr/bin/env bash
# End-to-end checks of `kestrobel --convert`: exit codes, messages and exact bytes.
set -u
# The full-disk checks mount a small filesystem: in a mount namespace of this script's own,
# where the system lets it have one (root, as in a container).
if [ -z "${KESTRO_OWN_MOUNTS:-}" ] && unshare -m --propagation private true 2>/dev/null; then
    KESTRO_OWN_MOUNTS=1 exec unshare -m --propagation private "$0" "$@"
fi
exe=$1
fixtures=$2
work=$(mktemp -d)
trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT
export KESTROBEL_HOME="$work/home"
passed=0
failed=0

check() { # name expected-status command...
    local name=$1 want=$2
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -eq "$want" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $name: exit $got, expected $want"
        cat "$work/err"
    fi
}
expect() { # name condition...
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $name"; fi
}

check version 0 "$exe" --version
expect version-text grep -qx 'Kestrobel 2.6' "$work/out"
check help 0 "$exe" --help
expect help-text grep -q -- '--convert IN OUT' "$work/out"
check no-output 2 "$exe" --convert "$fixtures/handwritten21.ksb"
check unknown-option 2 "$exe" --frobnicate
check unknown-output-format 2 "$exe" --convert "$fixtures/handwritten21.ksb" "$work/x.doc"
expect nothing-written test ! -e "$work/x.doc"

# A file the writer wrote converts to itself byte for byte.
check first-pass 0 "$exe" --convert "$fixtures/handwritten21.ksb" "$work/a.ksb"
check second-pass 0 "$exe" --convert "$work/a.ksb" "$work/b.ksb"
expect byte-for-byte cmp -s "$work/a.ksb" "$work/b.ksb"
expect crlf grep -q $'^</ksb>\r$' "$work/b.ksb"
expect title grep -q $'^title=Ethanolamine;\r$' "$work/b.ksb"
expect no-settings-written test ! -e "$KESTROBEL_HOME/kestro.ini"

for old in version20.ksb version10.ksb; do
    check "$old" 0 "$exe" --convert "$fixtures/$old" "$work/$old"
    expect "$old-notice" grep -q 'is obsolete' "$work/err"
    expect "$old-rewritten" grep -q '^<ksb ver=2.1 ' "$work/$old"
done

printf 'not a drawing\n' >"$work/bad.ksb"
check bad-input 1 "$exe" --convert "$work/bad.ksb" "$work/c.ksb"
expect bad-input-message grep -q 'Failed to open this file' "$work/err"
expect bad-input-nothing-written test ! -e "$work/c.ksb"
check missing-input 1 "$exe" --convert "$work/none.ksb" "$work/c.ksb"
printf '<ksb ver=1.5 generator=Kestrobel genver=2.6>\n' >"$work/v15.ksb"
check unsupported-version 1 "$exe" --convert "$work/v15.ksb" "$work/c.ksb"
expect unsupported-version-message grep -qx "kestrobel: $work/v15.ksb: error: KSB version 1.5 cannot be read" "$work/err"
printf '<ksb ver=3.0 generator=Kestrobel genver=2.6>\n' >"$work/v30.ksb"
check newer-version 1 "$exe" --convert "$work/v30.ksb" "$work/c.ksb"
expect newer-version-message grep -q 'obsolete to read this file' "$work/err"

# A file read only in part converts what was read, with a warning; --strict refuses it.
for part in long_line.ksb cut_in_half.ksb garbage_after_header.ksb announces_999_atoms.mol; do
    check "$part" 0 "$exe" --convert "$fixtures/$part" "$work/part.ksb"
    expect "$part-warning" grep -qx "kestrobel: $fixtures/$part: warning: Only part of this file could be read: read .*" "$work/err"
    expect "$part-not-read" grep -q "warning: Not read:" "$work/err"
    expect "$part-written" grep -q $'^</ksb>\r$' "$work/part.ksb"
    rm -f "$work/part.ksb"
    check "$part-strict" 1 "$exe" --convert "$fixtures/$part" "$work/part.ksb" --strict
    expect "$part-strict-message" grep -q "error: read only in part, and --strict was given; nothing written" "$work/err"
    expect "$part-strict-nothing-written" test ! -e "$work/part.ksb"
done
check part-mol 0 "$exe" --convert "$fixtures/announces_999_atoms.mol" "$work/part.ksb"
expect part-mol-atoms-kept test "$(grep -c '^<atom>' "$work/part.ksb")" -eq 3
check whole-strict 0 "$exe" --convert "$fixtures/handwritten21.ksb" "$work/whole.ksb" --strict
expect whole-strict-quiet test ! -s "$work/err"

check unwritable-output 1 "$exe" --convert "$fixtures/version20.ksb" "$work/no/such/dir/out.ksb"
expect unwritable-message grep -qx "kestrobel: $work/no/such/dir/out.ksb: error: Failed to save \"$work/no/such/dir/out.ksb\": No such file or directory." "$work/err"

# Through a Molfile and back: the atoms, their elements and the bonds between them stay
# (aromatic rings come back as alternating single and double bonds, which may turn round).
bond_fields() {
    awk -F'[=;]' '/^<bond>/ { b = 1 } /^<\/bond>/ { b = 0; print (s < e ? s " " e : e " " s) }
                  b && /^start=/ { s = $2 } b && /^end=/ { e = $2 }' "$1" | sort
}
atom_types() { awk '/^<atom>/ { a = 1; t = "none" } a && /^type=/ { t = $0 } /^<\/atom>/ { a = 0; print t }' "$1"; }
check mol-source 0 "$exe" --convert "$fixtures/every_kind.ksb" "$work/every.ksb"
check to-mol 0 "$exe" --convert "$work/every.ksb" "$work/every.mol"
expect mol-counts grep -q $'^ 56 ' "$work/every.mol"
expect mol-end grep -q $'^M  END\r$' "$work/every.mol"
check from-mol 0 "$exe" --convert "$work/every.mol" "$work/every-back.ksb"
expect mol-atom-count test "$(grep -c '^<atom>' "$work/every-back.ksb")" -eq "$(grep -c '^<atom>' "$work/every.ksb")"
expect mol-atom-types test "$(atom_types "$work/every-back.ksb")" = "$(atom_types "$work/every.ksb")"
expect mol-bonds test "$(bond_fields "$work/every-back.ksb")" = "$(bond_fields "$work/every.ksb")"
expect mol-has-bonds test "$(bond_fields "$work/every.ksb" | wc -l)" -gt 3
printf 'not a molfile\n' >"$work/bad.mol"
check bad-mol 1 "$exe" --convert "$work/bad.mol" "$work/d.ksb"
expect bad-mol-message grep -q 'error: This file is not an MDL Molfile or SD file' "$work/err"
expect bad-mol-nothing-written test ! -e "$work/d.ksb"
printf '\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n' >"$work/empty.mol"
check empty-mol 1 "$exe" --convert "$work/empty.mol" "$work/e.ksb"
expect empty-mol-message grep -q 'the file holds no atoms' "$work/err"
expect empty-mol-nothing-written test ! -e "$work/e.ksb"

# SD files in and out, and a warning for what a Molfile cannot hold.
{
    for name in one two; do
        printf '%s\n  test\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n' "$name"
        printf '    0.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n'
        printf 'M  END\n$$$$\n'
    done
} >"$work/two.sdf"
check sd-in 0 "$exe" --convert "$work/two.sdf" "$work/two.ksb"
expect sd-records test "$(grep -c '^<atom>' "$work/two.ksb")" -eq 2
expect sd-names grep -q $'^text=two;\r$' "$work/two.ksb"
check sd-out 0 "$exe" --convert "$work/two.ksb" "$work/back.sd"
expect sd-out-record grep -q $'^\\$\\$\\$\\$\r$' "$work/back.sd"
expect sd-out-quiet test ! -s "$work/err"
sed '0,/^text=NH3;/s//text=R1;/' "$work/two.ksb" >"$work/r.ksb"
check pseudo-warning 0 "$exe" --convert "$work/r.ksb" "$work/r.mol"
expect pseudo-warning-text grep -q 'r.mol: warning: labels that name no element, written as pseudo-atoms' "$work/err"
expect pseudo-written grep -q '^M  RGP  1   1   1' "$work/r.mol"

check mol-unwritable 1 "$exe" --convert "$work/every.ksb" "$work/no/dir/every.mol"
expect mol-unwritable-message grep -qx "kestrobel: $work/no/dir/every.mol: error: Failed to save \"$work/no/dir/every.mol\": No such file or directory." "$work/err"

# Pictures, each read back by an independent program.
every="$fixtures/every_kind.ksb"
check png 0 "$exe" --convert "$every" "$work/every.png"
expect png-size test "$(od -An -tx1 -j16 -N8 "$work/every.png" | tr -d ' \n')" = 0000033b00000491
check png-scaled 0 "$exe" --convert "$every" "$work/every2.png" --scale 2
expect png-scaled-size test "$(od -An -tx1 -j16 -N8 "$work/every2.png" | tr -d ' \n')" = 0000067600000922
check png-bad-scale 2 "$exe" --convert "$every" "$work/every3.png" --scale 0
check svg 0 "$exe" --convert "$every" "$work/every.svg"
expect svg-renders rsvg-convert -o "$work/svg.png" "$work/every.svg"
check pdf 0 "$exe" --convert "$every" "$work/every.pdf"
expect pdf-a4 sh -c "pdfinfo '$work/every.pdf' | grep -q 'Page size: *595.* x 842'"
expect pdf-text sh -c "pdftotext '$work/every.pdf' - | grep -q 'Plain text label'"
check emf 0 "$exe" --convert "$every" "$work/every.emf"
expect emf-header test "$(od -An -tx1 -N4 "$work/every.emf" | tr -d ' \n')" = 01000000
expect emf-signature test "$(od -An -c -j40 -N4 "$work/every.emf" | tr -d ' \n')" = EMF
check picture-unwritable 1 "$exe" --convert "$every" "$work/no/dir/every.png"
expect picture-unwritable-message grep -qx "kestrobel: $work/no/dir/every.png: error: Failed to save \"$work/no/dir/every.png\": No such file or directory." "$work/err"

# On a full disk every output fails with the reason, and the old file stays byte for byte.
full="$work/full"
mkdir "$full"
if [ -n "${KESTRO_OWN_MOUNTS:-}" ] && mount -t tmpfs -o size=256k tmpfs "$full"; then
    printf 'the old file\r\n' >"$work/old"
    outputs="doc.emf doc.ksb doc.mol doc.pdf doc.png doc.svg"
    for out in $outputs; do cp "$work/old" "$full/$out"; done
    cat /dev/zero >"$full/filler" 2>/dev/null
    for out in $outputs; do
        check "full-$out" 1 "$exe" --convert "$every" "$full/$out"
        expect "full-$out-reason" grep -qx "kestrobel: $full/$out: error: Failed to save \"$full/$out\": No space left on device." "$work/err"
        expect "full-$out-old-kept" cmp -s "$work/old" "$full/$out"
    done
    expect full-nothing-left test "$(cd "$full" && echo *)" = "$outputs filler"
    umount "$full"
else
    echo "SKIP full-disk: no small tmpfs can be mounted here (it takes root)"
fi

# Pictures carry their drawing: each one converts back to the document byte for byte.
for fixture in every_kind.ksb handwritten21.ksb; do
    check "$fixture-ksb" 0 "$exe" --convert "$fixtures/$fixture" "$work/ref.ksb"
    for pic in page.png page.svg page.pdf page.emf; do
        check "$fixture-$pic" 0 "$exe" --convert "$fixtures/$fixture" "$work/$pic"
        check "$fixture-$pic-back" 0 "$exe" --convert "$work/$pic" "$work/back.ksb"
        expect "$fixture-$pic-exact" cmp -s "$work/back.ksb" "$work/ref.ksb"
    done
done
check crop-png 0 "$exe" --convert "$every" "$work/crop.png" --dpi 300 --crop --margin 10
check every-ksb 0 "$exe" --convert "$every" "$work/every-ref.ksb"
expect crop-png-back sh -c "'$exe' --convert '$work/crop.png' '$work/c.ksb' && cmp -s '$work/c.ksb' '$work/every-ref.ksb'"
check crop-svg 0 "$exe" --convert "$every" "$work/crop.svg" --crop --transparent
expect crop-svg-renders rsvg-convert -o "$work/crop-svg.png" "$work/crop.svg"
expect crop-svg-text grep -q '<tspan font-size="9" fill="#329632" baseline-shift=' "$work/crop.svg"
check crop-pdf 0 "$exe" --convert "$every" "$work/crop.pdf" --crop
expect crop-pdf-small sh -c "pdfinfo '$work/crop.pdf' | grep -q 'Page size: *5[0-9][0-9].* x 6[0-9][0-9]'"
expect crop-pdf-attachment sh -c "pdfdetach -list '$work/crop.pdf' | grep -q 'drawing.ksb'"
check dpi-low 2 "$exe" --convert "$every" "$work/x.png" --dpi 71
check dpi-high 2 "$exe" --convert "$every" "$work/x.png" --dpi 1201
check dpi-svg 2 "$exe" --convert "$every" "$work/x.svg" --dpi 300
expect dpi-svg-message grep -q -- '--dpi is for .png output' "$work/err"
check transparent-pdf 2 "$exe" --convert "$every" "$work/x.pdf" --transparent
check margin-alone 2 "$exe" --convert "$every" "$work/x.png" --margin 3
check scale-and-dpi 2 "$exe" --convert "$every" "$work/x.png" --scale 2 --dpi 200
check unknown-convert-option 2 "$exe" --convert "$every" "$work/x.png" --sharp
expect no-option-output test ! -e "$work/x.png"
printf '\x89PNG\r\n\x1a\n' >"$work/foreign.png"
check foreign-picture 1 "$exe" --convert "$work/foreign.png" "$work/f.ksb"
expect foreign-picture-message grep -q 'holds no Kestrobel drawing' "$work/err"
expect foreign-picture-nothing-written test ! -e "$work/f.ksb"
# What the program converts alone is what the editor's converter writes, byte for byte: the
# documents, Molfiles, metafiles and the screen's page as an SVG in the built-in fonts, a titled
# Molfile's label kerned (a page the core cannot write as Qt does is Qt's all the same).
qt=$(dirname "$exe")/kestrobel-qt
ethanol=$(printf 'Ethanol\n\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n%s\n%s\n%s\n  1  2  1  0\n  2  3  1  0\nM  END\n' \
    '    0.0000    0.0000    0.0000 C   0  0' '    1.2990    0.7500    0.0000 C   0  0' \
    '    2.5981    0.0000    0.0000 O   0  0')
printf '%s\n' "$ethanol" >"$work/ethanol.mol"
for source in "$every" "$fixtures/version20.ksb" "$work/ethanol.mol"; do
    for ext in ksb mol emf svg; do
        name=$(basename "$source").$ext
        check "light-$name" 0 "$exe" --convert "$source" "$work/light-$name"
        check "qt-$name" 0 "$qt" --convert "$source" "$work/qt-$name"
        expect "same-$name" cmp -s "$work/light-$name" "$work/qt-$name"
    done
done

# SMILES files are kestrobel-chem's: the program without the chemistry library starts it.
printf 'CCO ethanol\n' >"$work/ethanol.smi"
check smiles-light 0 "$exe" --convert "$work/ethanol.smi" "$work/light-smi.mol"
check smiles-qt 0 "$qt" --convert "$work/ethanol.smi" "$work/qt-smi.mol"
expect smiles-same cmp -s "$work/light-smi.mol" "$work/qt-smi.mol"
check smiles-batch 0 "$exe" --convert "$work/ethanol.smi" "$work/light-smi.mol" --to smi --out "$work/smi"
expect smiles-batch-written test -s "$work/smi/ethanol.smi" -a -s "$work/smi/light-smi.smi"

# Batches: every input converted, each named after it, failures told and counted.
mkdir -p "$work/in"
cp "$every" "$fixtures/handwritten21.ksb" "$work/in/"
check batch 0 "$exe" --convert "$work/in/every_kind.ksb" "$work/in/handwritten21.ksb" --to emf --out "$work/batch"
expect batch-same cmp -s "$work/batch/every_kind.emf" "$work/light-every_kind.ksb.emf"
expect batch-second test -s "$work/batch/handwritten21.emf"
check batch-beside 0 "$exe" --convert "$work/in/handwritten21.ksb" --to .MOL
expect batch-beside-written test -s "$work/in/handwritten21.mol"
check batch-pictures 0 "$exe" --convert "$work/in/every_kind.ksb" "$work/in/handwritten21.ksb" --to svg --out "$work/batch" --jobs 2
expect batch-svg-renders rsvg-convert -o "$work/batch.png" "$work/batch/handwritten21.svg"
check batch-one-fails 1 "$exe" --convert "$work/in/every_kind.ksb" "$work/bad.ksb" --to ksb --out "$work/batch2"
expect batch-failure-named grep -q "^kestrobel: $work/bad.ksb: error: Failed to open this file" "$work/err"
expect batch-rest-written test -s "$work/batch2/every_kind.ksb"
expect batch-failed-not-written test ! -e "$work/batch2/bad.ksb"
check batch-clash 1 "$exe" --convert "$work/in/every_kind.ksb" "$every" --to ksb --out "$work/batch3"
expect batch-clash-told grep -q 'another input is also written to' "$work/err"
check batch-no-input 2 "$exe" --convert --to svg
check batch-bad-format 2 "$exe" --convert "$every" --to doc
check batch-bad-jobs 2 "$exe" --convert "$every" --to ksb --jobs 0

# --split: one output per record of an SD file, numbered in order.
{ printf '%s\n$$$$\n' "$ethanol"; printf '%s\n$$$$\n' "${ethanol/Ethanol/Second}"; } >"$work/two.sdf"
check split 0 "$exe" --convert "$work/two.sdf" --to ksb --out "$work/split" --split
expect split-first grep -q $'^title=Ethanol;\r$' "$work/split/two-1.ksb"
expect split-second grep -q $'^title=Second;\r$' "$work/split/two-2.ksb"
check split-pictures 0 "$exe" --convert "$work/two.sdf" --to png --out "$work/split" --split
expect split-png test "$(od -An -tx1 -N4 "$work/split/two-2.png" | tr -d ' \n')" = 89504e47

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
