#!/usr/bin/env python3
# Prints the end of the output of every failed test of a ctest run's JUnit
# log, each under a line naming the run and the test.
#   failed-test-output.py RUN LOG.xml [LINES]
import sys
import xml.etree.ElementTree as ElementTree

run, log = sys.argv[1], sys.argv[2]
lines = int(sys.argv[3]) if len(sys.argv) > 3 else 60
for case in ElementTree.parse(log).getroot().iter("testcase"):
    if case.get("status") != "fail":
        continue
    print(f"test: {run}: {case.get('name')} failed; the end of its output:")
    output = case.findtext("system-out") or ""
    for line in output.splitlines()[-lines:]:
        print(line)
