#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a layer above its own, or a
# layer's library links one above it. Lowest first; a layer may use any below.
# The engine uses no Qt at all; the layers under the widget kit use no Qt Widgets.
#   bash scripts/check-layers.sh [SRC-FOLDER]   (the project's src/ by default)
set -euo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../src}"

layers=(reading foundation diagram report kit links readingwindow windows startup)
rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && echo "$i" && return; done; echo -1; }
# Qt's headers lie in the machine's own multiarch folder (x86_64-linux-gnu,
# aarch64-linux-gnu, ...), or in a plain one.
widgets_folder=$(ls -d /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets 2>/dev/null | head -n 1 || true)
[ -n "$widgets_folder" ] || { echo "layering: the Qt Widgets headers are missing (qt6-base-dev)" >&2; exit 1; }
widgets_headers=$(ls "$widgets_folder" | grep -x 'Q[A-Za-z]*')

# Which layer each of our headers belongs to; Version.h is made in foundation.
declare -A header_layer=([Version.h]=foundation)
for layer in "${layers[@]}"; do
    for header in "$layer"/*.h; do header_layer[$(basename "$header")]=$layer; done
done

problems=0
complain() { echo "layering: $*" >&2; problems=$((problems + 1)); }

for layer in "${layers[@]}"; do
    own=$(rank "$layer")
    for file in "$layer"/*.h "$layer"/*.cpp; do
        while IFS= read -r header; do
            used=${header_layer[$header]:-}
            if [ -z "$used" ]; then
                complain "$file includes \"$header\", which is no header of src/"
            elif [ "$(rank "$used")" -gt "$own" ]; then
                complain "$file ($layer) includes $header from $used, a layer above"
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
        while IFS= read -r header; do
            if [ "$layer" = reading ]; then
                complain "$file (the engine) includes the Qt header <$header>"
            elif [ "$own" -lt "$(rank kit)" ] && grep -qx "$header" <<<"$widgets_headers"; then
                complain "$file ($layer) includes the Qt Widgets header <$header>"
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(Q[A-Za-z]*\)>.*/\1/p' "$file")
    done

    # What the layer's libraries link: only orvalith libraries of its own layer
    # or below, and Qt Widgets only from the widget kit up. A layer's library
    # is orvalith_LAYER or orvalith_LAYER_PART.
    linked=$(sed -n '/target_link_libraries/,/)/p' "$layer/CMakeLists.txt" | tr -s ' ()\n' '\n' | grep -E '^(orvalith_|Qt6::)' || true)
    for library in $linked; do
        case "$library" in
        orvalith_*)
            used=${library#orvalith_}
            used=${used%%_*}
            [ "$(rank "$used")" -ge 0 ] || complain "$layer/CMakeLists.txt links $library, which is no layer"
            [ "$(rank "$used")" -le "$own" ] || complain "$layer/CMakeLists.txt links $library, a layer above"
            ;;
        Qt6::Widgets)
            [ "$own" -ge "$(rank kit)" ] || complain "$layer/CMakeLists.txt links Qt Widgets"
            ;;
        Qt6::*)
            [ "$layer" != reading ] || complain "$layer/CMakeLists.txt links $library into the engine"
            ;;
        esac
    done
done

# orvalith-report is built on the report layer alone: no windows, no widgets.
while IFS= read -r header; do
    used=${header_layer[$header]:-}
    [ -n "$used" ] && [ "$(rank "$used")" -le "$(rank report)" ] || complain "orvalith-report.cpp includes \"$header\""
done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' orvalith-report.cpp)
report_links=$(sed -n '/target_link_libraries(orvalith-report/,/)/p' CMakeLists.txt | tr -s ' ()\n' '\n' | grep -E '^(orvalith_|Qt6::)' || true)
for library in $report_links; do
    case "$library" in
    orvalith_reading | orvalith_foundation | orvalith_diagram | orvalith_report | orvalith_report_printing | Qt6::Core | Qt6::Gui | Qt6::PrintSupport) ;;
    *) complain "orvalith-report links $library" ;;
    esac
done

if [ "$problems" -gt 0 ]; then
    echo "layering: $problems problem(s); the layers are, lowest first: ${layers[*]}" >&2
    exit 1
fi
echo "layering: every include and link points down (${layers[*]})"
