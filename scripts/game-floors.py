#!/usr/bin/env python3
"""The game's own floors, checked by include: a folder may include the folders below it, never one
above. Bottom to top (the engine, src/platform, is below them all):

    ads < analytics < core < sound < level < ui < scenes

A unit is a header with its source file (File.h and File.cpp); a unit includes another when either
of its files does. Prints each include that climbs a floor and fails if there is one (beyond any
listed in KNOWN). With --measure it prints the figures the architecture page quotes:
units in circles, includes that climb, static-instance reads outside the class that owns them and
raw pointers in game headers."""
import collections
import os
import re
import sys

FLOORS = ['ads', 'analytics', 'core', 'sound', 'level', 'ui', 'scenes']
# Climbs allowed for now, each as (unit, the unit it includes) with why; none today.
KNOWN: set = set()
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ROOT = 'src'


def files():
    for floor in FLOORS:
        for folder, _, names in os.walk(os.path.join(ROOT, floor)):
            for name in sorted(names):
                if name.endswith(('.h', '.cpp')):
                    yield os.path.join(folder, name)


def unit(path):
    return os.path.relpath(path, ROOT).rsplit('.', 1)[0]


def graph():
    edges = collections.defaultdict(set)
    for path in files():
        with open(path, encoding='utf-8') as f:
            for line in f:
                m = INCLUDE.match(line)
                if m and m.group(1).split('/')[0] in FLOORS:
                    target = m.group(1).rsplit('.', 1)[0]
                    if target != unit(path):
                        edges[unit(path)].add(target)
    return edges


def climbs(edges):
    floor = {name: i for i, name in enumerate(FLOORS)}
    return sorted((u, t) for u, ts in edges.items() for t in ts if floor[u.split('/')[0]] < floor[t.split('/')[0]])


def circles(edges):
    """Strongly connected sets of more than one unit (Tarjan)."""
    index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(set(edges) | {t for ts in edges.values() for t in ts}):
        if v not in index:
            visit(v)
    return found


def instance_reads():
    """Reads of a class's static instance (X::instance, X::Instance) outside X's own files."""
    reads = collections.Counter()
    pattern = re.compile(r'\b(\w+)::(?:instance|Instance)\b')
    for path in files():
        own = os.path.basename(path).rsplit('.', 1)[0]
        with open(path, encoding='utf-8') as f:
            for line in f:
                for cls in pattern.findall(line):
                    if cls != own:
                        reads[cls] += 1
    return reads


def raw_pointers():
    """Public-looking member fields of pointer type in game headers (`Type* Name = nullptr;`)."""
    pattern = re.compile(r'^\s+(?:const\s+)?[\w:<>]+\s*\*\s*\w+\s*(?:=\s*nullptr\s*)?;')
    count = collections.Counter()
    for path in files():
        if path.endswith('.h'):
            with open(path, encoding='utf-8') as f:
                count[path.split('/')[1]] += sum(1 for line in f if pattern.match(line))
    return count


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    edges = graph()
    found = climbs(edges)
    if '--measure' in sys.argv:
        groups = circles(edges)
        reads = instance_reads()
        pointers = raw_pointers()
        print(f'units in circles: {sum(len(g) for g in groups)} in {len(groups)} circles')
        for g in groups:
            print('  ' + ' -> '.join(g))
        print(f'includes that climb a floor: {len(found)}')
        print(f'static-instance reads outside their class: {sum(reads.values())} '
              f'({", ".join(f"{c} {n}" for c, n in reads.most_common())})')
        print(f'raw pointers in game headers: {sum(pointers.values())} '
              f'({", ".join(f"{c} {n}" for c, n in pointers.most_common())})')
        return 0
    new = [climb for climb in found if climb not in KNOWN]
    for u, t in new:
        print(f'  {u} includes {t}, a floor above it')
    if new:
        print('game-floors: the floors are ' + ' < '.join(FLOORS) + ' (docs/ARCHITECTURE.md)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
