#!/usr/bin/python3
"""Molfiles through the editor and back, judged by two real peers.

Each molecule is written by RDKit (or Open Babel), converted .mol -> .ksb -> .mol by kestrobel,
and read back: the canonical isomeric SMILES must be the one the peer had, the name must
survive, and neither peer may warn about the file kestrobel wrote.

Usage: molfile_peers_test.py KESTROBEL
"""

import contextlib
import io
import os
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger, rdBase
from rdkit.Chem import AllChem

EXE = sys.argv[1]
WORK = tempfile.mkdtemp()
ENV = dict(os.environ, KESTROBEL_HOME=os.path.join(WORK, "home"))
ENV.setdefault("QT_QPA_PLATFORM", "offscreen")
rdBase.LogToPythonStderr()  # RDKit's warnings go to sys.stderr, where they can be caught

PASSED = 0
FAILED = 0


def check(name, ok, detail=""):
    global PASSED, FAILED
    if ok:
        PASSED += 1
    else:
        FAILED += 1
        print(f"FAIL {name} {detail}")


def convert(source, target):
    run = subprocess.run([EXE, "--convert", source, target], env=ENV, capture_output=True,
                         text=True)
    return run.returncode, run.stderr


def rdkit_read(path):
    """The molecule RDKit reads from a file, and what it said while reading."""
    said = io.StringIO()
    with contextlib.redirect_stderr(said):
        mol = Chem.MolFromMolFile(path)
    return mol, said.getvalue()


def through_editor(name, path, suffix=".mol"):
    """path -> .ksb -> .mol (or .sdf); the file written, or None."""
    ksb = os.path.join(WORK, name + ".ksb")
    back = os.path.join(WORK, name + ".back" + suffix)
    code, err = convert(path, ksb)
    check(f"{name}: read", code == 0, err)
    code, err = convert(ksb, back)
    check(f"{name}: written", code == 0, err)
    check(f"{name}: nothing left out", "warning" not in err, err)
    return back if code == 0 else None


def molecule(smiles, name):
    mol = Chem.MolFromSmiles(smiles)
    AllChem.Compute2DCoords(mol)
    mol.SetProp("_Name", name)
    return mol


# Elements the store has no type for, charges, isotopes, wedges, E/Z, salts, organometallics.
TABLE = [
    ("sodium acetate", "CC(=O)[O-].[Na+]"),
    ("tetramethylsilane", "C[Si](C)(C)C"),
    ("selenophene", "c1cc[se]c1"),
    ("iron(2+)", "[Fe+2]"),
    ("phenylphosphine", "Pc1ccccc1"),
    ("iodobenzene", "Ic1ccccc1"),
    ("phenylboronic acid", "OB(O)c1ccccc1"),
    ("cisplatin", "[NH3+][Pt-2](Cl)(Cl)[NH3+]"),
    ("butyllithium", "[Li]CCCC"),
    ("aluminium chloride", "Cl[Al](Cl)Cl"),
    ("hydrogen", "[H][H]"),
    ("explicit hydrogen", "[H]C(Cl)(F)Br"),
    ("nitrobenzene", "c1ccccc1[N+](=O)[O-]"),
    ("ammonium chloride", "[NH4+].[Cl-]"),
    ("glycine zwitterion", "[NH3+]CC(=O)[O-]"),
    ("tetramethylammonium", "C[N+](C)(C)C"),
    ("diazomethane", "C=[N+]=[N-]"),
    ("hexafluorophosphate", "F[P-](F)(F)(F)(F)F"),
    ("perchlorate", "[O-][Cl+3]([O-])([O-])[O-]"),
    ("methane-13C", "[13CH4]"),
    ("methanol-d3", "[2H]C([2H])([2H])O"),
    ("tritiated water", "[3H]O"),
    ("bromine-81", "C[81Br]"),
    ("L-alanine", "C[C@H](N)C(=O)O"),
    ("D-alanine", "C[C@@H](N)C(=O)O"),
    ("menthol", "CC(C)[C@@H]1CC[C@@H](C)C[C@H]1O"),
    ("E-2-butene", "C/C=C/C"),
    ("Z-2-butene", "C/C=C\\C"),
    ("retinal fragment", "C/C(=C\\C=O)/C=C/C"),
    ("pyrrole", "c1cc[nH]c1"),
    ("caffeine", "Cn1c(=O)c2c(ncn2C)n(C)c1=O"),
    ("methyl radical", "[CH3]"),
    ("sulfonic acid", "O=S(=O)(O)c1ccccc1"),
    ("potassium tert-butoxide", "CC(C)(C)[O-].[K+]"),
    ("ferrocene ions", "[Fe+2].c1cc[cH-]c1.c1cc[cH-]c1"),
    ("magnesium bromide", "[Mg+2].[Br-].[Br-]"),
]


def peers_agree(name, mol, path):
    """RDKit and Open Babel read the editor's file as they read the original."""
    want = Chem.MolToSmiles(mol)
    back = through_editor(name, path)
    if not back:
        return
    got, said = rdkit_read(back)
    check(f"{name}: RDKit reads it", got is not None, said)
    if got is None:
        return
    check(f"{name}: RDKit quiet", said == "", said)
    check(f"{name}: same molecule for RDKit", Chem.MolToSmiles(got) == want,
          f"{Chem.MolToSmiles(got)} != {want}")
    check(f"{name}: name", got.GetProp("_Name") == mol.GetProp("_Name"), got.GetProp("_Name"))
    ob_want = subprocess.run(["obabel", "-imol", path, "-ocan"], capture_output=True, text=True)
    ob_got = subprocess.run(["obabel", "-imol", back, "-ocan"], capture_output=True, text=True)
    check(f"{name}: same molecule for Open Babel",
          ob_got.stdout.split("\t")[0] == ob_want.stdout.split("\t")[0],
          f"{ob_got.stdout.strip()} != {ob_want.stdout.strip()}")
    check(f"{name}: Open Babel quiet", ob_got.stderr.strip() == "1 molecule converted",
          ob_got.stderr)


RDLogger.DisableLog("rdApp.info")
for i, (name, smiles) in enumerate(TABLE):
    mol = molecule(smiles, name)
    path = os.path.join(WORK, f"m{i}.mol")
    Chem.MolToMolFile(mol, path)
    peers_agree(f"m{i} {name}", mol, path)

# Aromatic bonds as RDKit writes them without Kekulé structures, and a V3000 file.
for i, (name, smiles) in enumerate([("benzoic acid", "OC(=O)c1ccccc1"),
                                    ("pyridine", "c1ccncc1"),
                                    ("naphthalene", "c1ccc2ccccc2c1"),
                                    ("indole", "c1ccc2[nH]ccc2c1")]):
    mol = molecule(smiles, name)
    path = os.path.join(WORK, f"aromatic{i}.mol")
    with open(path, "w") as f:
        f.write(Chem.MolToMolBlock(mol, kekulize=smiles == "c1ccc2[nH]ccc2c1"))
    peers_agree(f"aromatic {name}", mol, path)
mol = molecule("C[C@H](N)C(=O)[O-].[13CH3][Na]", "V3000 record")
path = os.path.join(WORK, "v3000.mol")
with open(path, "w") as f:
    f.write(Chem.MolToV3KMolBlock(mol))
peers_agree("V3000 input", mol, path)

# A 300-atom and a 1,500-atom molecule: the first stays V2000, the second needs V3000.
for atoms, smiles in [(300, "c1ccccc1" + "Cc1ccc(cc1)" * 42 + "CO"),
                      (1500, "OCC" * 500)]:
    mol = molecule(smiles, f"{atoms} atoms")
    assert abs(mol.GetNumAtoms() - atoms) <= 2, mol.GetNumAtoms()
    path = os.path.join(WORK, f"big{atoms}.mol")
    Chem.MolToMolFile(mol, path)
    peers_agree(f"{atoms} atoms", mol, path)
    with open(os.path.join(WORK, f"{atoms} atoms.back.mol")) as f:
        header = f.read().split("\n")[3]
    check(f"{atoms} atoms: version", header.endswith("V3000") == (atoms > 999), header)

# An SD file of three records comes back as one record of all three molecules.
sd = os.path.join(WORK, "three.sdf")
writer = Chem.SDWriter(sd)
parts = ["CCO", "c1ccccc1[O-].[Na+]", "C[C@@H](O)Cl"]
for i, smiles in enumerate(parts):
    writer.write(molecule(smiles, f"record {i}"))
writer.close()
back = through_editor("sd", sd, ".sdf")
if back:
    records = [m for m in Chem.SDMolSupplier(back)]
    check("sd: one record", len(records) == 1 and records[0] is not None, str(records))
    if records and records[0] is not None:
        want = Chem.MolToSmiles(Chem.MolFromSmiles(".".join(parts)))
        check("sd: every molecule", Chem.MolToSmiles(records[0]) == want,
              Chem.MolToSmiles(records[0]))

# Written by Open Babel, read by the editor, compared by Open Babel.
for i, smiles in enumerate(["CCO", "[O-][N+](=O)c1ccccc1", "[NH4+].[Cl-]", "[13CH3]Cl",
                            "F[C@H](Cl)Br", "C/C=C\\Cl", "c1ccncc1", "C[Si](C)(C)Cl"]):
    path = os.path.join(WORK, f"ob{i}.mol")
    made = subprocess.run(["obabel", f"-:{smiles} ob{i}", "-omol", "--gen2D", "-O", path],
                          capture_output=True, text=True)
    check(f"ob{i}: written by Open Babel", made.returncode == 0, made.stderr)
    want = subprocess.run(["obabel", "-imol", path, "-ocan"], capture_output=True, text=True)
    back = through_editor(f"ob{i}", path)
    if not back:
        continue
    got = subprocess.run(["obabel", "-imol", back, "-ocan"], capture_output=True, text=True)
    check(f"ob{i} {smiles}: same molecule", got.stdout.split("\t")[0] == want.stdout.split("\t")[0],
          f"{got.stdout.strip()} != {want.stdout.strip()}")
    check(f"ob{i}: Open Babel quiet", got.stderr.strip() == "1 molecule converted", got.stderr)

print(f"{PASSED} passed, {FAILED} failed")
sys.exit(1 if FAILED else 0)
