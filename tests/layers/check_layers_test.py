#!/usr/bin/env python3
"""The layer check fails on each kind of include the folder table forbids, and on nothing else.

Runs check_layers.py with the real table of docs/engine.md on the small tree in fixture/."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "docs", "engine.md")

EXPECTED = [
    "src/gluebound/flow/GameController.cpp:7: #include \"gluebound/monetization/Rewarded.h\"",
    "src/gluebound/flow/GameController.cpp:9: #include <SDL.h>",
    "src/gluebound/gadgets/Gadget.h: its folder has no row in the folder table",
    "src/platform/core/Engine.h:3: #include \"gluebound/flow/GameModel.h\"",
    "src/platform/nav/Crowd.h:3: #include <DetourCrowd.h>",
]

run = subprocess.run([sys.executable, os.path.join(HERE, "check_layers.py"), TABLE, os.path.join(HERE, "fixture", "src")],
                     capture_output=True, text=True)
faults = sorted(line.strip().split("  (")[0] for line in run.stdout.splitlines()[1:])
ok = run.returncode == 1 and faults == EXPECTED
if not ok:
    print(f"exit status {run.returncode}, expected 1; faults found:")
    print("\n".join("  " + f for f in faults) or "  none")
    print("expected:")
    print("\n".join("  " + f for f in EXPECTED))
    print(run.stderr)
sys.exit(0 if ok else 1)
