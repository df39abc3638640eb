#!/usr/bin/env python3
"""The benchmark report reads every figure against a baseline of its own run:
a figure finds its baseline under Google Benchmark's run options and with its
own arguments, and one with no baseline, or whose baseline the run lacks,
fails the report.

Run as a test: bench_report_test.py <project folder>
"""
import json
import os
import subprocess
import sys
import tempfile


def bench(name, real_time, label="", **counters):
    row = {"name": name, "run_name": name, "real_time": real_time, "time_unit": "ms", "label": label}
    row.update(counters)
    return row


CASES = [
    # (what it shows, benchmarks, exit code, text each expected line holds)
    ("a figure under run options finds the baseline with the same options",
     [bench("BM_Write/iterations:1/manual_time", 30, "baseline=BM_WriteByteTime"),
      bench("BM_WriteByteTime/iterations:1/manual_time", 10)],
     0, ["ratio 3 to BM_WriteByteTime"]),
    ("a figure per argument finds the baseline of its own argument",
     [bench("BM_Paint/1", 20, "baseline=BM_Bare"), bench("BM_Paint/2", 60, "baseline=BM_Bare"),
      bench("BM_Bare/1", 10), bench("BM_Bare/2", 20)],
     0, ["BM_Paint/1: 20 ms (ratio 2 to BM_Bare)", "BM_Paint/2: 60 ms (ratio 3 to BM_Bare)"]),
    ("an argument-less baseline serves every argument of the figure",
     [bench("BM_Poll/0/iterations:1", 1, "baseline=BM_Capacity;metric=bytes_per_s;unit=B/s", bytes_per_s=1500),
      bench("BM_Capacity/iterations:1", 1, bytes_per_s=3000)],
     0, ["BM_Poll/0/iterations:1: 1500 B/s (ratio 0.5 to BM_Capacity)"]),
    ("a benchmark that is neither a figure nor a baseline is an error",
     [bench("BM_Alone", 5)], 1, ["BM_Alone: ERROR"]),
    ("a baseline the run does not have is an error",
     [bench("BM_Peak/iterations:1", 5, "baseline=BM_Missing")], 1, ["ERROR: baseline BM_Missing not found"]),
]


def main(root):
    report = os.path.join(root, "scripts", "bench_report.py")
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for what, rows, code, expected in CASES:
            path = os.path.join(folder, "run.json")
            with open(path, "w") as f:
                json.dump({"benchmarks": rows}, f)
            run = subprocess.run([sys.executable, report, path], capture_output=True, text=True)
            missing = [e for e in expected if e not in run.stdout]
            if run.returncode != code or missing:
                failures += 1
                print(f"FAILED: {what}: exit {run.returncode} (expected {code}), missing {missing}\n{run.stdout}{run.stderr}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
