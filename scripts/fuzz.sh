#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, sanitizers) and runs each one for a while on a corpus
# seeded from the shipped files. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 600)
# Findings land in build/fuzz/findings/<target>/; the grown corpus is kept in build/fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${FUZZ_BUILD_JOBS:-6}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target marrowfen_clips >/dev/null  # the generated clips seed the media corpus

out=build/fuzz
seed() {  # seed TARGET FILES...: copies the files into the target's corpus (the first byte for Media)
    local target=$1; shift
    mkdir -p "$out/corpus/$target" "$out/findings/$target"
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$out/corpus/$target/$(basename "$f")"; done
}
seed Scene assets/scenes/*.json assets/scenes/prefabs/*.json tests/fixtures/scenes/*.json
seed Timeline tests/levels/*.timeline.json
seed Animation assets/animation/*.json
mkdir -p "$out/corpus/Media" "$out/findings/Media"
i=0
for f in build/release/assets/audio/*.wav; do printf '\0' | cat - "$f" >"$out/corpus/Media/wav$i"; i=$((i + 1)); done
for f in assets/textures/*.png assets/pictures/*.bmp; do printf '\1' | cat - "$f" >"$out/corpus/Media/pic$i"; i=$((i + 1)); done
for f in assets/meshes/*.obj; do printf '\2' | cat - "$f" >"$out/corpus/Media/obj$i"; i=$((i + 1)); done

# A request the system would refuse (a header claiming terabytes) returns null, as it does for the game.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in Scene Timeline Animation Media; do
    echo "== fuzz_$target for ${seconds}s"
    if ! "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=262144 \
        -artifact_prefix="$out/findings/$target/" "$out/corpus/$target" 2>"$out/fuzz_$target.log"; then
        echo "fuzz_$target found a fault: see $out/fuzz_$target.log and $out/findings/$target/"
        status=1
    fi
    tail -n 2 "$out/fuzz_$target.log"
done
exit $status
