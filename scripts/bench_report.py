#!/usr/bin/env python3
"""Prints one line per benchmark figure from a Google Benchmark JSON file.

A figure is a benchmark whose label holds "baseline=<name>"; its value is
compared with the baseline's, both taken from the same run (median of the
repetitions when present). Throughputs (bytes_per_second) compare as
value / baseline; times compare as time / baseline. A label may also say
"metric=<counter>" and "unit=<text>" to report a user counter instead, and
"items" to report items_per_second. When both carry a "size_ratio" counter
(compressed size over original size), its ratio is printed on the same line.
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
    for name, b in rows.items():
        if b.get("error_occurred"):
            print(f"{name}: FAILED: {b.get('error_message', '')}")
            failed = True
            continue
        fields = parse_label(b.get("label", ""))
        if "baseline" not in fields:
            continue
        base = rows.get(fields["baseline"])
        if base is None:
            # Google Benchmark appends "/real_time" (and the like) to some names.
            matches = [n for n in rows if n.split("/real_time")[0] == fields["baseline"].split("/real_time")[0]]
            base = rows[matches[0]] if matches else None
        value, unit, higher_is_better = value_of(b, fields)
        if base is None:
            print(f"{name}: {value:.4g} {unit} (baseline {fields['baseline']} not found)")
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
