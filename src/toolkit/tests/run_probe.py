#!/usr/bin/env python3
"""Runs the application probe in one mode; checks its exit code and that
each expected line appears in its output, in order, and no unexpected box."""
import os
import subprocess
import sys

probe, mode, expected_code, *expected_lines = sys.argv[1:]
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
try:
    run = subprocess.run([probe, mode], capture_output=True, text=True, timeout=30, env=env)
except subprocess.TimeoutExpired:
    sys.exit(f"{mode}: the probe did not end (a box left waiting?)")
lines = run.stdout.splitlines()
print("\n".join(lines))
failures = []
if run.returncode != int(expected_code):
    failures.append(f"exit code {run.returncode}, expected {expected_code}")
position = 0
for expected in expected_lines:
    negate = expected.startswith("!")
    text = expected[1:] if negate else expected
    found = next((i for i in range(position, len(lines)) if text in lines[i]), None)
    if negate and any(text in line for line in lines):
        failures.append(f"unexpected line: {text}")
    elif not negate and found is None:
        failures.append(f"missing line (in order): {text}")
    elif not negate:
        position = found + 1
if failures:
    sys.exit(f"{mode}: " + "; ".join(failures))
