#!/usr/bin/env python3
"""Checks every include of the source tree against the folder table of docs/engine.md.

The table's rows name a folder, what it holds and what it may include: other folders of the
tree and libraries (the library table below it says which include paths reach each library).
A file belongs to the row of the longest folder that holds it. An include of the file's own
folder is always allowed; any other folder or library must be named in the row's last cell, and
a library marked "(in .cpp files only)" is reached from .cpp files only. Includes that reach no
folder of the table and no library (the standard library, the system) are not checked. A folder
of the tree with sources and no row fails the check, so the table stays complete.

Names in a cell: "nothing"; "platform", "framework" or "game" (every folder of src/platform/,
src/gluebound/framework/ or src/gluebound/); "framework/x"; "platform/x"; a bare folder name,
which means a folder beside the row's own (src/platform/x for a row of src/platform/,
src/gluebound/x for a game row, src/app/x for the app); or a library of the library table.
Words in parentheses are notes.

Usage: check_layers.py <table.md> <src folder>     exit status 1 and a list when includes cross
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CPP_ONLY = "in .cpp files only"


def split_cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def split_names(cell):
    """Comma-separated names, commas inside parentheses kept: [(name, note)]."""
    names, depth, current = [], 0, ""
    for ch in cell:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == "," and depth == 0:
            names.append(current)
            current = ""
        else:
            current += ch
    names.append(current)
    out = []
    for raw in names:
        raw = raw.strip()
        if not raw:
            continue
        m = re.match(r"^([^(]*?)\s*(?:\((.*)\))?$", raw)
        out.append((m.group(1).strip().strip("`"), (m.group(2) or "").strip()))
    return out


def read_tables(path):
    """The folder rows {folder: cell} and the libraries {name: [include prefixes]}."""
    folders, libraries = {}, {}
    mode = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("|"):
                mode = None
                continue
            cells = split_cells(line)
            if cells[:3] == ["folder", "what it holds", "may include"]:
                mode = "folders"
                continue
            if cells[:2] == ["library", "include paths"]:
                mode = "libraries"
                continue
            if mode is None or set(cells[0]) <= set("-: "):
                continue
            if mode == "folders":
                folder = cells[0].strip("`").rstrip("/")
                folders[folder] = cells[-1]
            else:
                libraries[cells[0]] = [p.strip().strip("`") for p in cells[1].split(",") if p.strip()]
    if not folders or not libraries:
        sys.exit(f"{path}: no folder table or no library table")
    return folders, libraries


def resolve(folder, cell, folders, libraries):
    """The folders and libraries a row may reach: ({folder}, {library: cpp_only})."""
    allowed_folders, allowed_libraries, errors = set(), {}, []
    top = "src/app" if folder.startswith("src/app") else (
        "src/platform" if folder.startswith("src/platform") else "src/gluebound")
    groups = {
        "platform": "src/platform/",
        "framework": "src/gluebound/framework/",
        "game": "src/gluebound/",
    }
    for name, note in split_names(cell):
        if name == "nothing":
            continue
        if name in libraries:
            allowed_libraries[name] = CPP_ONLY in note
        elif name in groups:
            allowed_folders |= {f for f in folders if f.startswith(groups[name])}
        else:
            if name.startswith("framework/"):
                target = "src/gluebound/" + name
            elif name.startswith("platform/"):
                target = "src/" + name
            else:
                target = top + "/" + name
            if target in folders:
                allowed_folders.add(target)
            else:
                errors.append(f"table: {folder}: '{name}' is neither a folder of the table nor a library")
    return allowed_folders, allowed_libraries, errors


def row_of(path, folders):
    """The longest table folder that holds `path` (a path from the repository root), or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def library_of(header, libraries):
    for name, prefixes in libraries.items():
        if any(header.startswith(p) for p in prefixes):
            return name
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    table, sources = sys.argv[1], sys.argv[2]
    folders, libraries = read_tables(table)
    faults = []
    rules = {}
    for folder, cell in folders.items():
        allowed_folders, allowed_libraries, errors = resolve(folder, cell, folders, libraries)
        rules[folder] = (allowed_folders, allowed_libraries)
        faults += errors
    for root, _, files in sorted(os.walk(sources)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            shown = "src/" + os.path.relpath(path, sources).replace(os.sep, "/")
            own = row_of(os.path.dirname(shown), folders)
            if own is None:
                faults.append(f"{shown}: its folder has no row in the folder table")
                continue
            allowed_folders, allowed_libraries = rules[own]
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, header = m.groups()
                    where = f"{shown}:{number}: {line.strip()}"
                    target = row_of("src/" + os.path.dirname(header), folders) if kind == '"' else None
                    if target is not None:
                        if target != own and target not in allowed_folders:
                            faults.append(f"{where}  ({own} may not include {target})")
                        continue
                    library = library_of(header, libraries)
                    if library is None:
                        continue
                    if library not in allowed_libraries:
                        faults.append(f"{where}  ({own} may not include {library})")
                    elif allowed_libraries[library] and not name.endswith(".cpp"):
                        faults.append(f"{where}  ({own} includes {library} in .cpp files only)")
    if faults:
        print("includes that the folder table of " + table + " does not allow:")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"{len(folders)} folders, every include as the table allows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
