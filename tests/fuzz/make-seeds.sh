#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into corpus/<target>/ from what
# maze-cli makes and accepts. Run once when the formats change; inputs the
# fuzzers found (and every input that ever failed) stay next to them.
# Usage: tests/fuzz/make-seeds.sh PATH/TO/maze-cli
set -euo pipefail
cli="$1"
cd "$(dirname "$0")/corpus"
mkdir -p maze_text options rulestring recipe_text

"$cli" generate --side 3 --seed 1 -o - >maze_text/seed-orthogonal.txt
"$cli" generate --side 4 --layout hexagonal --jitter --seed 2 -o - >maze_text/seed-hexagonal-jitter.txt
"$cli" generate --side 4 --layout diagonal --generator dfs --seed 3 -o - >maze_text/seed-diagonal-dfs.txt
"$cli" generate --side 6 --cycle-bias 0.5 --seed 5 -o - >maze_text/seed-cycles.txt
"$cli" generate --side 5 --dynamic B3/S1234 --generations 2 --seed 4 -o - >maze_text/seed-dynamic.txt
# With terrain's weights ("#weights" lines after the nodes).
"$cli" generate --side 6 --cycle-bias 0.5 --seed 6 --cost terrain -o - >maze_text/seed-weights.txt
"$cli" generate --side 9 --layout diagonal --jitter --braid 0.5 --seed 8 --cost terrain -o - >maze_text/seed-weights-diagonal.txt

# One argument vector per file, each argument ended by a NUL.
args() {
  local name="$1"
  shift
  printf '%s\0' "$@" >"options/seed-$name"
}
args sheet generate --side 30 --seed 42 --solution-page -o sheet.pdf
args png generate --generator dfs --side 24 --grid-size 20 --seed 42 --solve bfs -o docs/cli-example.png
args svg generate --layout hexagonal --jitter --side 20 -o hex.svg
args text generate --seed 7 -o -
args dynamic generate --dynamic B3/S23 --neighborhood diagonal --square 5 --generations 12 \
  --colors '#ffffff,000000,,,,ff8000' --height 300 --scale=7.5 -o m.png
args solve solve -i maze.txt --solver bfs
args solve-ends solve -i - --from 50,50 --to 650,650 --solver astar --heuristic cosine
args solve-cost solve -i maze.txt --cost terrain --heuristic-weight 2.5
args stats-cost solve -i maze.txt --stats --cost length
args generate-cost generate --seed 3 --solve astar --cost terrain --heuristic-weight 1.5 --stats -o m.svg
args help --help
args solve-map solve --map arena.map --scen arena.map.scen --solver dijkstra --cost length
args solve-picture solve -i maze.png --grid-size 10 -o solved.png --scale 3

for rule in B3/S1234 B3/S23 B36/S23 B0/S0 B012345678/S012345678 b3/s23 B3S23; do
  printf '%s' "$rule" >"rulestring/seed-${rule//\//-}"
done

n=0
for recipe in 'seed=42' 'layout=hexagonal&grid-size=30&generator=kruskal&vertical-bias=0.7&cycle-bias=0.2&seed=42' \
  'layout=diagonal&jitter=1&grid-size=10&height=2160&generator=dfs&seed=0' \
  'layout=orthogonal&grid-size=50&rule=B3/S23&neighborhood=diagonal&square=-1&generations=12' \
  'side=30&horizontal-bias=0.25&seed=4294967295' \
  'generator=dfs&seed=7&solver=biastar&heuristic=octile&cost=terrain' \
  'seed=8&heuristic=chebyshev&cost=length&heuristic-weight=2.5'; do
  n=$((n + 1))
  printf '%s' "$recipe" >"recipe_text/seed-$n"
done

# Grid maps and scenarios in the benchmark's format, and maze pictures.
mkdir -p grid_map scenario maze_png
printf 'type octile\nheight 4\nwidth 6\nmap\n......\n.@@T..\n..W...\n....O.\n' >grid_map/seed-small.map
printf 'type octile\r\nwidth 3\r\nheight 2\r\nmap\r\nGS.\r\n@.T\r\n' >grid_map/seed-crlf.map
printf 'type octile\nheight 3\nwidth 3\nmap\n.@.\n@.@\n.@.\n\n' >grid_map/seed-corners.map
printf 'version 1\n0\tfixed.map\t6\t4\t0\t0\t5\t3\t6.41421356\n1\tfixed.map\t6\t4\t0\t3\t5\t0\t6.82842712\n' \
  >scenario/seed-tabs.scen
printf 'version 1.0\n2 fixed.map 6 4 4 1 1 3 3.41421356\n' >scenario/seed-spaces.scen
cp ../../cli/fixtures/letter-l.png maze_png/seed-letter-l.png
cp ../../cli/fixtures/all-dark.png maze_png/seed-all-dark.png
