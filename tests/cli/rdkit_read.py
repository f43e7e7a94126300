#!/usr/bin/python3
"""Whether RDKit reads a Molfile or SD file as exactly one record without an error, with charges
in the range the format defines.

The structure is not sanitized: a drawing may hold what no chemistry allows (a carbon with five
bonds), and only the file's form is judged here.

Usage: rdkit_read.py FILE.mol|FILE.sdf
"""

import contextlib
import io
import sys

from rdkit import Chem, rdBase

rdBase.LogToPythonStderr()
path = sys.argv[1]
said = io.StringIO()
with contextlib.redirect_stderr(said):
    if path.endswith(".sdf"):
        supplier = Chem.SDMolSupplier(path, sanitize=False, removeHs=False)
        molecules = [m for m in supplier]
    else:
        molecules = [Chem.MolFromMolFile(path, sanitize=False, removeHs=False)]
errors = [line for line in said.getvalue().splitlines() if "rror" in line]
if len(molecules) != 1 or molecules[0] is None or errors:
    print(f"{len(molecules)} records, {'none' if not molecules or molecules[0] is None else 'one'} "
          f"read: {said.getvalue()[:300]}", file=sys.stderr)
    sys.exit(1)
charges = [a.GetFormalCharge() for a in molecules[0].GetAtoms()]
if any(abs(c) > 15 for c in charges):
    print(f"charges beyond -15..+15: {charges}", file=sys.stderr)
    sys.exit(1)
