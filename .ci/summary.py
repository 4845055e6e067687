#!/usr/bin/env python3
"""The end of .ci/run: each stage's time and tests, then one line that counts every test
of the run together, "N passed, N failed", and ", N skipped" where tests were skipped.

A stage's tests are the test cases of the JUnit files it names (ctest's --output-junit,
the fuzz targets' own) and the checks .ci/run made itself; a stage that failed where
none of its tests did (a build, an install) counts as one failed test of its own.
Exits 1 when anything failed.

Usage: summary.py <CI results folder, with stages.tsv and checks.tsv>
"""

import os
import sys
import xml.etree.ElementTree as ElementTree


def junit_counts(path):
    """[passed, failed, skipped] of the test cases in a JUnit file."""
    counts = [0, 0, 0]
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            counts[1] += 1
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            counts[2] += 1
        else:
            counts[0] += 1
    return counts


def read_rows(path):
    with open(path, encoding="utf-8") as rows:
        return [line.rstrip("\n").split("\t") for line in rows if line.strip()]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    folder = sys.argv[1]
    checks = read_rows(os.path.join(folder, "checks.tsv"))
    total = [0, 0, 0]
    print(f"\n{'stage':<14}{'time':>8}{'passed':>9}{'failed':>9}{'skipped':>9}")
    for name, verdict, seconds, *files in read_rows(os.path.join(folder, "stages.tsv")):
        counts = [0, 0, 0]
        notes = []
        failed = verdict != "passed"
        for path in files:
            if os.path.exists(path):
                counts = [a + b for a, b in zip(counts, junit_counts(path))]
            else:  # its tests did not run, or ran uncounted
                failed = True
                notes.append(f"no {path}")
        for stage, _, check_verdict in checks:
            if stage == name:
                counts[0 if check_verdict == "passed" else 1] += 1
        if failed and counts[1] == 0:
            counts[1] += 1
            notes.append("failed outside its tests")
        total = [a + b for a, b in zip(total, counts)]
        note = f"  ({'; '.join(notes)})" if notes else ""
        print(f"{name:<14}{seconds + ' s':>8}{counts[0]:>9}{counts[1]:>9}{counts[2]:>9}{note}")
    line = f"{total[0]} passed, {total[1]} failed"
    if total[2]:
        line += f", {total[2]} skipped"
    print(line)
    return 1 if total[1] else 0


if __name__ == "__main__":
    sys.exit(main())
