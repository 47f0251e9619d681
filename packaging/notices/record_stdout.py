#!/usr/bin/env python3
"""Runs a command with its standard output into a file, its standard error
and exit status passed on: the link of the site runs under it, so that
wasm-ld's --trace (every input file the link takes in) goes to a file for
notices.py instead of the build's output.
Usage: record_stdout.py OUTPUT COMMAND [ARGUMENT...]"""
import os
import subprocess
import sys

if len(sys.argv) < 3:
    sys.exit(__doc__)
output = sys.argv[1]
with open(output + ".part", "wb") as file:
    status = subprocess.run(sys.argv[2:], stdout=file).returncode
os.replace(output + ".part", output)
sys.exit(status)
