#!/usr/bin/env bash
# Renders the skin's pictures from these drawings into the skin folder (needs rsvg-convert,
# Debian package librsvg2-bin). The rendered pictures are kept in the repository.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for drawing in "$here"/*.svg; do
    rsvg-convert "$drawing" -o "$here/../parchment/$(basename "${drawing%.svg}").png"
done
