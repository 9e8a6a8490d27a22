#!/usr/bin/python3
"""list_schema_check.py CLI SAMPLE_TURN SCHEMA: each of `marldesk-cli list ... --json` on the
sample game is valid against docs/schemas/list.schema.json, and a changed output is not."""
import copy
import json
import subprocess
import sys

import jsonschema

cli, turn, schema_path = sys.argv[1:4]
with open(schema_path) as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failures = 0
for kind in ("characters", "armies", "provinces", "heroes"):
    out = subprocess.run([cli, "list", kind, turn, "--json"], check=True, capture_output=True, timeout=60).stdout
    document = json.loads(out)
    errors = list(validator.iter_errors(document))
    for e in errors:
        print(f"{kind}: {e.json_path}: {e.message}")
    failures += len(errors)
    if not document["rows"]:
        print(f"{kind}: no rows in the sample game")
        failures += 1
        continue
    broken = copy.deepcopy(document)
    broken["rows"][0][document["columns"][0]["key"]] = [1]
    if validator.is_valid(broken):
        print(f"{kind}: a row with a list in it passes the schema")
        failures += 1
sys.exit(1 if failures else 0)
