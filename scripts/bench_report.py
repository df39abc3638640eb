#!/usr/bin/env python3
"""Prints one line per benchmark figure from a Google Benchmark JSON file.

A figure is a benchmark whose label holds "baseline=<name>"; its value is
compared with the baseline's, both taken from the same run (median of the
repetitions when present). Throughputs (bytes_per_second) compare as
value / baseline; times compare as time / baseline. A label may also say
"metric=<counter>" and "unit=<text>" to report a user counter instead, and
"items" to report items_per_second. When both carry a "size_ratio" counter
(compressed size over original size), its ratio is printed on the same line.
Every benchmark is a figure or some figure's baseline: one that is neither,
and a figure whose baseline the run does not have, fail the report.
"""
import json
import sys


def parse_label(label):
    fields = {}
    for part in (label or "").split(";"):
        if "=" in part:
            k, v = part.split("=", 1)
            fields[k.strip()] = v.strip()
        elif part.strip():
            fields[part.strip()] = ""
    return fields


# The run options Google Benchmark appends to a name ("/iterations:1",
# "/manual_time", "/real_time", ...), as opposed to its arguments ("/1").
RUN_OPTIONS = ("iterations:", "repeats:", "threads:", "min_time:", "min_warmup_time:",
               "real_time", "manual_time", "process_time")


def split_name(name):
    """The benchmark's own name, its arguments and its run options."""
    parts = name.split("/")
    args = [p for p in parts[1:] if not p.startswith(RUN_OPTIONS)]
    options = [p for p in parts[1:] if p.startswith(RUN_OPTIONS)]
    return parts[0], args, options


def find_baseline(rows, figure, wanted):
    """The row a figure's "baseline=" names: that name as it stands, else the
    same benchmark with the figure's own arguments (a per-size figure against
    the baseline of its size), else the one row of that name whatever its
    run options."""
    if wanted in rows:
        return rows[wanted]
    want_base, want_args, _ = split_name(wanted)
    _, fig_args, _ = split_name(figure)
    args = want_args or fig_args
    same = [n for n in rows if split_name(n)[0] == want_base and split_name(n)[1] == args]
    if len(same) == 1:
        return rows[same[0]]
    if not want_args:
        named = [n for n in rows if split_name(n)[0] == want_base]
        if len(named) == 1:
            return rows[named[0]]
    return None


def main(path):
    with open(path) as f:
        data = json.load(f)
    rows = {}
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") not in (None, "median"):
            continue
        rows[b.get("run_name", b["name"])] = b

    def value_of(b, fields):
        if "metric" in fields and fields["metric"] in b:
            return float(b[fields["metric"]]), fields.get("unit", ""), True
        if "items" in fields and "items_per_second" in b:
            return b["items_per_second"], "items/s", True
        if "bytes_per_second" in b:
            return b["bytes_per_second"] / 1e6, "MB/s", True
        return float(b["real_time"]), b.get("time_unit", "ns"), False

    failed = False
    named = set()
    for name, b in rows.items():
        wanted = parse_label(b.get("label", "")).get("baseline")
        if wanted is not None:
            found = find_baseline(rows, name, wanted)
            if found is not None:
                named.add(found.get("run_name", found["name"]))
    for name, b in rows.items():
        if "baseline" not in parse_label(b.get("label", "")) and name not in named:
            # Every figure is read against a baseline of the same run; one
            # that names none (and is no other's baseline) says nothing.
            print(f"{name}: ERROR: names no baseline and is no figure's baseline")
            failed = True
    for name, b in rows.items():
        if b.get("error_occurred"):
            print(f"{name}: FAILED: {b.get('error_message', '')}")
            failed = True
            continue
        fields = parse_label(b.get("label", ""))
        if "baseline" not in fields:
            continue
        base = find_baseline(rows, name, fields["baseline"])
        value, unit, higher_is_better = value_of(b, fields)
        if base is None:
            print(f"{name}: {value:.4g} {unit} (ERROR: baseline {fields['baseline']} not found)")
            failed = True
            continue
        base_fields = dict(fields)
        base_value, _, _ = value_of(base, base_fields)
        ratio = value / base_value if base_value else float("inf")
        size = ""
        if "size_ratio" in b and "size_ratio" in base and base["size_ratio"]:
            size = f", compressed size ratio {b['size_ratio'] / base['size_ratio']:.3g} to {fields['baseline']}"
        requests = ""
        if "requests" in b and "design_requests" in b:
            requests = f"; {b['requests']:.0f} requests, the sequence needs {b['design_requests']:.0f}"
        print(f"{name}: {value:.4g} {unit} (ratio {ratio:.3g} to {fields['baseline']}{size}){requests}")
    return not failed


if __name__ == "__main__":
    ok = True
    for p in sys.argv[1:]:
        ok = main(p) and ok
    # A figure that failed (an editor that asks more than it needs, say) fails the run.
    sys.exit(0 if ok else 1)
