"""Rewrites rows of the localisation dictionary in place, one row a line, so that a tool's
texts can be regenerated without touching the rows other tools or translators own."""

import json
import re
import sys

LANGUAGES = 11


def rewrite_rows(text, rows):
    """The dictionary text with each key of `rows` given its translations; exits on a row with
    the wrong number of languages or a key the dictionary does not have."""
    rows = dict(rows)
    for key, translations in rows.items():
        if len(translations) != LANGUAGES:
            sys.exit("%s: %d translations, the dictionary has %d" % (key, len(translations), LANGUAGES))
    lines = text.split("\n")
    for i, line in enumerate(lines):
        m = re.match(r'(\s*)\{"key": "([A-Z0-9_]+)"', line)
        if m and m.group(2) in rows:
            end = "," if line.rstrip().endswith(",") else ""
            lines[i] = '%s{"key": "%s", "translations": %s}%s' % (
                m.group(1), m.group(2), json.dumps(rows.pop(m.group(2)), ensure_ascii=False), end)
    if rows:
        sys.exit("the dictionary has no rows for %s" % ", ".join(rows))
    return "\n".join(lines)
