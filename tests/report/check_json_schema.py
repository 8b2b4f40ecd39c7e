#!/usr/bin/env python3
"""Runs sizorama-report --json on small trees and validates each output against the schema in
docs/. Usage: check_json_schema.py REPORT_TOOL SCHEMA"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema


def report_of(tool, folder, *options):
    environment = dict(os.environ, SIZORAMA_DRIVES="")
    run = subprocess.run([tool, "--json", *options, folder], capture_output=True, env=environment,
                         check=False)
    if run.returncode != 0:
        sys.exit(f"{tool} on {folder} ended with {run.returncode}: {run.stderr.decode()}")
    return json.loads(run.stdout)


def main():
    tool, schema_path = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "sub"))
        for name, size in [("empty", 0), ("ten", 10), ("page", 4096), ("sub/odd", 2049),
                           ("big", 5 << 30)]:
            with open(os.path.join(tree, name), "wb") as f:
                f.truncate(size)
        with open(os.path.join(tree, "written"), "wb") as f:
            f.write(b"x" * 70000)
        outputs = {
            "an empty folder": report_of(tool, empty),
            "a small tree": report_of(tool, tree),
            "a small tree with units": report_of(tool, tree, "--cluster-sizes", "512,4k,64M"),
        }
    failed = False
    for name, output in outputs.items():
        for error in validator.iter_errors(output):
            failed = True
            print(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
    # The keys of the result pages come first, in their order; the new ones follow.
    order = list(outputs["a small tree"].keys())
    if order != schema["required"][: len(order)] or len(order) != len(schema["required"]):
        failed = True
        print(f"key order {order} differs from the schema's {schema['required']}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
