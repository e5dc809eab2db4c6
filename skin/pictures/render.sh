#!/usr/bin/env bash
# Renders the skin's pictures from these drawings into the skin folder (needs rsvg-convert,
# Debian package librsvg2-bin): each at its own size, and at twice that size as <name>@2x.png,
# which a screen of more dots per inch draws from so that the pictures stay sharp. The rendered
# pictures are kept in the repository.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for drawing in "$here"/*.svg; do
    name=$(basename "${drawing%.svg}")
    rsvg-convert "$drawing" -o "$here/../parchment/$name.png"
    rsvg-convert --zoom 2 "$drawing" -o "$here/../parchment/$name@2x.png"
done
