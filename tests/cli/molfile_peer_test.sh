#!/usr/bin/env bash
# Molfiles exchanged with Open Babel: what kestrobel writes obabel reads as the same molecule, and
# what obabel writes kestrobel reads with the same atoms and bonds.
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROBEL_HOME="$work/home"
passed=0
failed=0

if ! command -v obabel >/dev/null; then
    echo "FAIL obabel is not installed (apt-get install openbabel)"
    echo "0 passed, 1 failed"
    exit 1
fi

expect() { # name condition...
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $name"; fi
}
same() { # name got want
    if [ "$2" = "$3" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $1: got '$2', expected '$3'"
    fi
}
canonical() { obabel "$@" -ocan 2>/dev/null | awk 'NR == 1 { print $1 }'; }

# A version 2.1 document of atoms "ELEMENT:X:Y ..." and bonds "START:END:TYPE ...".
document() { # file atoms bonds
    {
        printf '<ksb ver=2.1 generator=Kestrobel genver=2.6>\r\n'
        for a in $2; do
            IFS=: read -r e x y <<<"$a"
            printf '<atom>\r\ntype=%s;\r\nx=%s;\r\ny=%s;\r\n</atom>\r\n' "$e" "$x" "$y"
        done
        for b in $3; do
            IFS=: read -r s t k <<<"$b"
            printf '<bond>\r\nstart=%s;\r\nend=%s;\r\ntype=%s;\r\nwidth=1.3;\r\n</bond>\r\n' "$s" "$t" "$k"
        done
        printf '</ksb>\r\n'
    } >"$1"
}

# Written by kestrobel, read by obabel.
ring="C:100:100 C:126:115 C:126:145 C:100:160 C:74:145 C:74:115"
while IFS='|' read -r name atoms bonds smiles; do
    document "$work/$name.ksb" "$atoms" "$bonds"
    "$exe" --convert "$work/$name.ksb" "$work/$name.mol" 2>"$work/err"
    expect "$name-written" test -s "$work/$name.mol"
    same "$name-read-by-obabel" "$(canonical -imol "$work/$name.mol")" "$(canonical -:"$smiles")"
done <<EOF2
ethanol|C:100:100 C:126:115 O:152:100|0:1:1 1:2:1|CCO
benzene-aromatic|$ring|0:1:4 1:2:4 2:3:4 3:4:4 4:5:4 5:0:4|c1ccccc1
benzene-kekule|$ring|0:1:2 1:2:1 2:3:2 3:4:1 4:5:2 5:0:1|c1ccccc1
chlorobenzene|$ring Cl:152:100|0:1:2 1:2:1 2:3:2 3:4:1 4:5:2 5:0:1 1:6:1|Clc1ccccc1
bromoacetonitrile|Br:100:100 C:126:115 C:152:100 N:178:85|0:1:1 1:2:1 2:3:3|BrCC#N
fluorothioacetone|F:100:100 C:126:115 C:152:100 S:152:70 C:178:115|0:1:1 1:2:1 2:3:2 2:4:1|FCC(=S)C
EOF2
expect program-line grep -q $'^  KESTROBEL\r$' "$work/ethanol.mol"

# Written by obabel, read by kestrobel.
while IFS='|' read -r name smiles atoms bonds; do
    obabel -:"$smiles $name" -omol --gen2D >"$work/$name.obabel.mol" 2>/dev/null
    "$exe" --convert "$work/$name.obabel.mol" "$work/$name.from.ksb" 2>"$work/err"
    expect "$name-read" test -s "$work/$name.from.ksb"
    same "$name-atoms" "$(grep -c $'^<atom>\r$' "$work/$name.from.ksb")" "$atoms"
    same "$name-bonds" "$(grep -c $'^<bond>\r$' "$work/$name.from.ksb")" "$bonds"
    expect "$name-title" grep -q "^title=$name;" "$work/$name.from.ksb"
    "$exe" --convert "$work/$name.obabel.mol" "$work/$name.back.mol" 2>"$work/err"
    same "$name-round-trip" "$(canonical -imol "$work/$name.back.mol")" "$(canonical -:"$smiles")"
done <<EOF2
ethanol|CCO|3|2
benzene|c1ccccc1|6|6
chlorobenzene|Clc1ccccc1|7|7
glycine|NCC(=O)O|5|4
bromopropyne|BrCC#C|4|3
trifluoroethanethiol|FC(F)(F)CS|6|5
EOF2

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
