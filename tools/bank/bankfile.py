"""Reading a question bank file, as it stands or at a git revision (shared by
the bank scripts beside this one)."""
import os
import subprocess
import sys


def read_bank_text(text, name):
    rows = []
    for number, line in enumerate(text.split("\n"), start=1):
        if number == 1 or not line.strip():
            continue
        fields = line.split("\t")
        if len(fields) != 7:
            sys.exit(f"{name}:{number}: expected 7 fields, found {len(fields)}")
        rows.append((number, fields))
    return rows


def bank_at(path, rev):
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                          cwd=os.path.dirname(os.path.abspath(path)), check=True).stdout.strip()
    relative = os.path.relpath(os.path.abspath(path), root)
    shown = subprocess.run(["git", "show", f"{rev}:{relative}"], capture_output=True, text=True, cwd=root)
    if shown.returncode != 0:
        return []  # the file did not exist then: everything is new
    return read_bank_text(shown.stdout, f"{rev}:{relative}")
