#!/usr/bin/env bash
# The browser test of the web build (make test-web; .ci/run with
# EMBERLINE_WEB=1). Needs build-web/ (make web) and Debian's chromium. The
# DevTools client comes from npm; it drives the system browser and never
# downloads one.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -d node_modules/chrome-remote-interface ]; then
  npm install --no-audit --no-fund --silent >&2
fi
exec node browser-test.js "$@"
