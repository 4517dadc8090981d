#!/usr/bin/env python3
"""Writes level files (data/maps/mapN.txt) from short level descriptions.

A level is a grid of cell codes drawn as text plus its objects; the script works out the outline's
corner codes from the playable cells, sorts every object list in the editor's order (rows from the
top, cells from the left) and writes the file as the game's JSON writer does: compact, every field
of MapData in order. The shipped-levels test reads every file back and compares, so a file written
here and a file saved by the game are the same text.

    tools/levelgen.py            writes the levels described below into data/maps/
    tools/levelgen.py --check    only compares them with the files there

Grid letters: '.' playable, '_' gap (falls pass through), '^' spawner above the cell below it,
'#' wall. The top text row is the top of the board.
"""
import json
import os
import sys

CODES = {'.': 0, '_': -1, '^': -2, '#': -3}


# --- the board outline, as board::OutlineOf draws it ---

def covered_corners(w, h):
    g = [[0] * (h + 1) for _ in range(w + 1)]
    for j in range(w + 1):
        for i in range(h + 1):
            left, right, top, bottom = j == 0, j == w, i == 0, i == h
            if top and left:
                code = 10
            elif top and right:
                code = 0 if w % 2 else 2
            elif bottom and left:
                code = 30 if h % 2 else 32
            elif bottom and right:
                code = 40 if (w + h) % 2 == 0 else 42
            elif top:
                code = 7 if j % 2 else 17
            elif left:
                code = 67 if i % 2 else 77
            elif right:
                code = 47 if (i + w) % 2 == 0 else 57
            elif bottom:
                code = 27 if (h + j) % 2 == 0 else 37
            else:
                code = 11 if (i + j) % 2 == 0 else 1
            g[j][i] = code
    return g


CARVE = {
    1: (36, 25, 15, 6), 3: (42, -1, -1, -1), 4: (40, -1, -1, -1), 5: (23, 77, 17, -1),
    6: (24, 67, 7, -1), 7: (0, 12, 12, 12), 11: (35, 26, 16, 5), 15: (57, 3, -1, -1),
    16: (47, 4, -1, -1), 17: (2, 10, -1, -1), 25: (37, -1, -1, -1), 26: (27, -1, -1, -1),
    27: (-1, -1, 40, 32), 37: (-1, -1, 42, 30), 47: (-1, 40, -1, 2), 57: (-1, 42, -1, 0),
    67: (30, 12, 12, 12), 77: (32, -1, 10, -1),
}


def carved(code, index):
    if code % 10 in (0, 2):
        return 8
    if code not in CARVE:
        return code
    n = CARVE[code][index - 1]
    return code if n < 0 else n


def ground_data(w, h, playable):
    """playable[x][y], y from the bottom; the corner grid flattened row by row from the top."""
    g = covered_corners(w, h)
    for i in range(h):
        for j in range(w):
            if playable[j][h - 1 - i]:
                continue
            g[j][i] = carved(g[j][i], 1)
            g[j + 1][i] = carved(g[j + 1][i], 2)
            g[j][i + 1] = carved(g[j][i + 1], 3)
            g[j + 1][i + 1] = carved(g[j + 1][i + 1], 4)
    return [g[x][k] for k in range(h + 1) for x in range(w + 1)]


# --- level files ---

LISTS = ['objBoxes', 'objObstacles', 'objBigObstacles', 'objCage', 'objPaoPao', 'objFloor', 'objGrass',
         'objRubber', 'objIce', 'objTp', 'objSetup']


def obj(kind, x, y, type=0, level=0, specified=''):
    return {'kind': kind, 'type': type, 'level': level, 'specified': str(specified), 'x': x, 'y': y}


class Level:
    def __init__(self, number, grid, move, targets, colours=4, difficulty=0):
        rows = [r.split() for r in grid.strip().splitlines()]
        self.number = number
        self.height = len(rows)
        self.width = len(rows[0])
        assert all(len(r) == self.width for r in rows), number
        self.codes = [CODES[c] for r in rows for c in r]
        self.move = move
        self.difficulty = difficulty
        self.targets = [{'type': t, 'num': n} for t, n in targets]
        self.creators = [{'k': k, 'v': 10} for k in (colours if isinstance(colours, list)
                                                      else range(1, colours + 1))]
        self.lists = {name: [] for name in LISTS}

    def add(self, name, *objects):
        self.lists[name].extend(objects)
        return self

    def code(self, x, y):
        return self.codes[x + self.width * (self.height - 1 - y)]

    def data(self):
        playable = [[self.code(x, y) >= 0 for y in range(self.height)] for x in range(self.width)]
        d = {'mode': 0, 'width': self.width, 'height': self.height, 'move': self.move,
             'difficulty': self.difficulty, 'targets': self.targets, 'creators': self.creators,
             'boradData': self.codes, 'groundData': ground_data(self.width, self.height, playable)}
        for name in LISTS:
            # The editor's order: rows from the top, cells from the left (stable for one cell).
            d[name] = sorted(self.lists[name], key=lambda o: (-o['y'], o['x']))
        return d

    def text(self):
        return json.dumps(self.data(), separators=(',', ':'))


# Helpers for the objects of each list.
def box(x, y, lv=1, colour=0):  # plain box, or a box of colour 1-5 (file type colour + 1)
    return obj(0, x, y, type=colour + 1 if colour else 1, level=lv)


def toaster(x, y): return obj(1, x, y, type=1, level=5)
def cookie(x, y): return obj(1, x, y, type=2, level=5)
def stone(x, y, lv=1): return obj(2, x, y, level=lv)
def ruler(x, y, direction, n, steel=False): return obj(8 if steel else 3, x, y, type=direction, level=1, specified=n)
def magic(x, y): return obj(4, x, y, level=3)
def cupboard(x, y, group): return obj(5, x, y, type=group, level=1)
def ice(x, y, group): return obj(6, x, y, type=group, level=5)
def missile(x, y, colour, direction, n): return obj(7, x, y, type=colour, level=direction, specified=n)
def carrot_pot(x, y): return obj(9, x, y, level=3)
def flower_bed(x, y): return obj(10, x, y, level=3)
def coffee(x, y): return obj(12, x, y, type=1, level=1)
def gun(x, y, part, level): return obj(13, x, y, type=part, level=level)  # part 1 head, 2 body, 3 corner
def macaroon(x, y, part, shape): return obj(14, x, y, type=part, level=shape)
def big(kind, x, y, type=0, level=0, specified=''): return obj(kind, x, y, type=type, level=level, specified=specified)
def egg(x, y): return obj(1, x, y, type=10, level=1)
def vase(x, y, lv=1): return obj(2, x, y, type=1, level=lv)
def chick(x, y): return obj(3, x, y, type=1, level=1)
def grass(x, y, lv=1): return obj(0, x, y, level=lv)
def spreading(x, y): return obj(1, x, y, level=1)
def tile(x, y): return obj(2, x, y, level=2)
def cage(x, y, lv=1): return obj(0, x, y, level=lv)
def arrow(x, y, direction): return obj(1, x, y, level=direction)
def jam(x, y): return obj(0, x, y)
def roof(x, y): return obj(2, x, y)
def exit_(x, y): return obj(0, x, y, type=2)
def rule(x, y, kind, count=''): return obj(kind, x, y, specified=count)


def window(x, y, w, h, ident, word, count):
    """A curtain window over w x h cells from its top-left cell (x, y) downward and to the right."""
    out = []
    for cy in range(y, y - h, -1):
        for cx in range(x, x + w):
            spec = '%s:%d:%d:%d' % (word, count, w, h) if (cx, cy) == (x, y) else ''
            out.append(obj(1, cx, cy, level=ident, specified=spec))
    return out


def row(make, xs, y, *args, **kw):
    return [make(x, y, *args, **kw) for x in xs]


def levels():
    L = []
    open9 = '\n'.join(['. . . . . . . . .'] * 9)
    corners9 = '\n'.join(['# . . . . . . . #'] + ['. . . . . . . . .'] * 7 + ['# . . . . . . . #'])

    # 21: plain boxes.
    lv = Level(21, corners9, 13, [(6, 10), (2, 42)])
    lv.add('objObstacles', *row(box, [1, 2, 3, 5, 6, 7], 4), *row(box, [2, 3, 5, 6], 3))
    L.append(lv)

    # 22: coloured boxes in pairs, each broken by its own colour; two strong plain ones.
    lv = Level(22, open9, 21, [(19, 12), (6, 2)])
    lv.add('objObstacles', *row(box, [1, 2], 7, colour=1), *row(box, [6, 7], 7, colour=2),
           *row(box, [1, 2], 5, colour=3), *row(box, [6, 7], 5, colour=4),
           box(1, 3, colour=2), box(2, 3, colour=1), box(6, 3, colour=4), box(7, 3, colour=3),
           box(4, 5, 2), box(4, 3, 2))
    L.append(lv)

    # 23: toasters, with eggs.
    lv = Level(23, corners9, 17, [(9, 12), (10, 4)])
    lv.add('objObstacles', toaster(2, 4), toaster(6, 4))
    lv.add('objBoxes', egg(1, 6), egg(4, 6), egg(7, 6), egg(4, 2))
    L.append(lv)

    # 24: stones, which only specials break.
    grid = '\n'.join(['. . . . . . . .'] * 9)
    lv = Level(24, grid, 25, [(12, 6), (3, 12)])
    lv.add('objObstacles', *row(stone, [1, 3, 5], 3), *row(stone, [2, 4, 6], 5))
    L.append(lv)

    # 25: cookie boxes, with vases placed and spawned.
    lv = Level(25, open9, 13, [(33, 14), (16, 8)], difficulty=1)
    lv.add('objObstacles', cookie(2, 5), cookie(6, 5))
    lv.add('objBoxes', *row(vase, [1, 3, 5, 7], 2))
    lv.add('objSetup', rule(4, 8, 3, 4))
    L.append(lv)

    # 26: rulers, two standing and one lying along the bottom.
    lv = Level(26, corners9, 14, [(20, 3), (4, 46)])
    lv.add('objObstacles', ruler(2, 3, 3, 3), ruler(6, 3, 3, 3), ruler(3, 0, 2, 3))
    L.append(lv)

    # 27: cupboards, with eggs placed and spawned.
    lv = Level(27, open9, 19, [(25, 8), (10, 6)])
    lv.add('objObstacles', *[cupboard(x, y, 1) for x in (1, 2) for y in (0, 1)],
           *[cupboard(x, y, 2) for x in (6, 7) for y in (0, 1)])
    lv.add('objBoxes', egg(2, 6), egg(6, 6), egg(4, 4))
    lv.add('objSetup', rule(4, 8, 2, 3))
    L.append(lv)

    # 28: ice boards in the bottom corners, and a few boxes.
    lv = Level(28, open9, 19, [(29, 12), (6, 3)])
    lv.add('objObstacles', *[ice(x, y, 1) for x in (0, 1, 2) for y in (0, 1)],
           *[ice(x, y, 2) for x in (6, 7, 8) for y in (0, 1)], *row(box, [2, 4, 6], 4))
    L.append(lv)

    # 29: magic boxes that throw purple pieces, behind strong boxes.
    grid = '\n'.join(['# . . . . . . . #'] + ['. . . . . . . . .'] * 9)
    lv = Level(29, grid, 13, [(5, 40), (6, 6)], colours=5, difficulty=2)
    lv.add('objObstacles', magic(2, 4), magic(6, 4), *row(box, [1, 2, 4, 6, 7], 2, 2), box(4, 6, 2))
    L.append(lv)

    # 31: missiles at the foot of two columns, fed by red and blue.
    lv = Level(31, open9, 14, [(6, 16), (1, 52)])
    lv.add('objObstacles', missile(1, 0, 1, 1, 8), missile(7, 0, 3, 1, 8),
           *[box(x, y) for x in (1, 7) for y in (3, 4, 5, 6, 7)], *[box(x, y) for x in (3, 5) for y in (5, 6)],
           box(4, 7), box(4, 4))
    L.append(lv)

    # 32: standing steel rulers, which only specials shorten; missiles under them help.
    lv = Level(32, corners9, 12, [(32, 2), (1, 14)])
    lv.add('objObstacles', ruler(2, 4, 3, 3, steel=True), ruler(6, 4, 3, 3, steel=True),
           missile(2, 0, 4, 1, 6), missile(6, 0, 4, 1, 6))
    L.append(lv)

    # 33: carrot pots either side of a gap.
    grid = '\n'.join(['# . . . . . . . #'] + ['. . . . . . . . .'] * 3 + ['. . . . _ . . . .'] * 2 +
                     ['. . . . . . . . .'] * 2 + ['# . . . . . . . #'])
    lv = Level(33, grid, 24, [(35, 6), (2, 12)])
    lv.add('objObstacles', carrot_pot(2, 4), carrot_pot(6, 4))
    L.append(lv)

    # 34: grass under the bottom row, and flower beds that throw more.
    lv = Level(34, open9, 22, [(7, 15)])
    lv.add('objObstacles', flower_bed(1, 4), flower_bed(7, 4))
    lv.add('objFloor', *row(grass, range(9), 1))
    L.append(lv)

    # 35: coffee machines and cages.
    lv = Level(35, corners9, 29, [(41, 8), (3, 16)], difficulty=1)
    lv.add('objObstacles', coffee(2, 6), coffee(6, 6))
    lv.add('objCage', *row(cage, [1, 3, 5, 7], 2), cage(2, 4), cage(6, 4))
    L.append(lv)

    # 36: two standing bubble guns, and tiles on the floor.
    lv = Level(36, open9, 19, [(49, 4), (50, 10)])
    for x in (2, 6):
        lv.add('objObstacles', gun(x, 7, 1, 1), *[gun(x, y, 2, 2) for y in (6, 5, 4)], gun(x, 3, 1, 2))
    lv.add('objFloor', *row(tile, range(2, 7), 0), *row(tile, range(2, 7), 1))
    L.append(lv)

    # 37: a macaroon track along the bottom, and jam.
    lv = Level(37, open9, 21, [(52, 5), (14, 10)])
    lv.add('objObstacles', *[macaroon(x, 0, 2, 1) for x in (2, 3, 4, 5)], macaroon(6, 0, 1, 3))
    lv.add('objCage', arrow(6, 0, 3))
    lv.add('objRubber', *row(jam, range(2, 7), 3), *row(jam, range(2, 7), 4))
    L.append(lv)

    # 38: a bookcase, and roofs.
    lv = Level(38, corners9, 28, [(8, 10), (38, 8)])
    lv.add('objBigObstacles', big(0, 3, 5, level=12))
    lv.add('objRubber', *row(roof, range(2, 7), 0), *row(roof, [3, 4, 5], 1))
    L.append(lv)

    # 39: fridges above, trunks below.
    grid = '\n'.join(['. . . . . . . . .'] * 10)
    lv = Level(39, grid, 19, [(11, 8), (15, 2), (4, 10)], difficulty=2)
    lv.add('objBigObstacles', big(1, 1, 7, level=4, specified='1234'), big(1, 6, 7, level=4, specified='4321'),
           big(3, 1, 3, level=5), big(3, 6, 3, level=5))
    L.append(lv)

    # 41: grass tufts, and a curtain at the bottom over two eggs that opens after ten reds.
    lv = Level(41, corners9, 14, [(13, 2), (10, 2), (1, 28)])
    lv.add('objBigObstacles', big(2, 1, 6, level=5), big(2, 6, 6, level=5))
    lv.add('objRubber', *window(3, 1, 3, 2, 1, 'RED', 10))
    lv.add('objBoxes', egg(4, 1), egg(4, 0))
    L.append(lv)

    # 42: a firework box and a hen house in the bottom corners; the chicks leave along the bottom row.
    lv = Level(42, open9, 23, [(24, 8), (26, 1), (18, 3)])
    lv.add('objBigObstacles', big(4, 0, 1, level=8), big(5, 7, 1, level=5))
    lv.add('objTp', *row(exit_, range(9), 0))
    L.append(lv)

    # 43: a lamp that changes colour at the bottom, and spreading grass from the bottom corners.
    lv = Level(43, open9, 22, [(30, 6), (42, 30)])
    lv.add('objBigObstacles', big(6, 3, 2, type=1, level=6, specified='1234'))
    lv.add('objFloor', spreading(0, 0), spreading(8, 0))
    L.append(lv)

    # 44: a basketball stand and a popcorn machine, with vases.
    lv = Level(44, corners9, 19, [(37, 6), (40, 4), (16, 3)])
    lv.add('objBigObstacles', big(7, 1, 6, level=7), big(8, 6, 6, level=4))
    lv.add('objBoxes', *row(vase, [1, 4, 7], 1, 2))
    L.append(lv)

    # 45: cactuses in the bottom corners, a jelly duck and two chicks to lead out between them.
    grid = '\n'.join(['. . . . . . . . .'] * 10)
    lv = Level(45, grid, 23, [(44, 8), (46, 1), (18, 2)], difficulty=1)
    lv.add('objBigObstacles', big(9, 0, 1, level=4), big(9, 7, 1, level=4), big(10, 3, 8, level=5))
    lv.add('objBoxes', chick(2, 8), chick(6, 8))
    lv.add('objTp', *row(exit_, range(2, 7), 0))
    L.append(lv)

    # 46: aliens and an ice board along the bottom, and eggs.
    lv = Level(46, open9, 23, [(47, 2), (29, 6), (10, 4)])
    lv.add('objBigObstacles', big(11, 0, 1, type=0, level=4), big(11, 6, 1, type=2, level=4))
    lv.add('objObstacles', *[ice(x, y, 1) for x in (3, 4, 5) for y in (0, 1)])
    lv.add('objBoxes', egg(4, 5), egg(4, 6))
    lv.add('objSetup', rule(4, 8, 2, 2))
    L.append(lv)

    # 47: a fruit tree with boxes, roofs and cages around it.
    grid = '\n'.join(['. . . . . . . . .'] * 11)
    lv = Level(47, grid, 21, [(48, 1), (6, 6), (38, 4)])
    lv.add('objBigObstacles', big(12, 3, 2, level=15))
    lv.add('objObstacles', *row(box, [1, 3, 5, 7], 5, 2), box(2, 7, 2), box(6, 7, 2))
    lv.add('objRubber', *row(roof, [0, 1, 7, 8], 0))
    lv.add('objCage', cage(0, 3), cage(8, 3))
    L.append(lv)

    # --- walkers: chicks, monsters and jelly ducks led out through exits, and spreading grass ---
    def monster(x, y): return obj(3, x, y, type=2, level=1)

    # 48: chicks that walk down to exits along the bottom row; more come in from the top.
    lv = Level(48, open9, 25, [(18, 5), (2, 14)])
    lv.add('objBoxes', chick(2, 7), chick(6, 7))
    lv.add('objTp', *row(exit_, range(9), 0))
    L.append(lv)

    # 49: monsters that climb a row each move up to exits along the top row.
    grid = '\n'.join(['. . . . . . .'] * 6)
    lv = Level(49, grid, 15, [(31, 3), (3, 12)])
    lv.add('objBoxes', monster(1, 3), monster(3, 4), monster(5, 3))
    lv.add('objTp', *row(exit_, range(7), 5))
    L.append(lv)

    # 51: a jelly duck to empty and bring down to the exits under it, with chicks beside it.
    lv = Level(51, open9, 18, [(46, 1), (18, 3)], difficulty=1)
    lv.add('objBigObstacles', big(10, 3, 6, level=5))
    lv.add('objBoxes', chick(1, 6), chick(7, 6))
    lv.add('objTp', *row(exit_, range(1, 8), 0))
    L.append(lv)

    # 52: spreading grass from the middle of the bottom row, and chicks that leave along it.
    lv = Level(52, open9, 24, [(42, 30), (18, 3)])
    lv.add('objFloor', spreading(4, 0))
    lv.add('objBoxes', chick(1, 6), chick(7, 6))
    lv.add('objTp', *row(exit_, range(9), 0))
    L.append(lv)

    # 53: monsters climbing to the top past a jelly duck, and spreading grass from the top corners.
    grid = '\n'.join(['. . . . . . . .'] * 7)
    lv = Level(53, grid, 24, [(31, 2), (46, 1), (42, 20)], difficulty=1)
    lv.add('objBigObstacles', big(10, 3, 3, level=5))
    lv.add('objBoxes', monster(1, 4), monster(6, 4))
    lv.add('objFloor', spreading(0, 6), spreading(7, 6))
    lv.add('objTp', *row(exit_, range(8), 6), exit_(3, 0), exit_(4, 0))
    L.append(lv)

    # --- blockers that throw ---

    # 54: magic boxes that throw purple and carrot pots that throw carrots, along the bottom row (a
    # thrown carrot does not slide, so nothing stands on a cell that only a slide can refill).
    lv = Level(54, open9, 35, [(5, 9), (35, 6)], colours=5)
    lv.add('objObstacles', magic(1, 0), magic(7, 0), carrot_pot(3, 0), carrot_pot(5, 0))
    L.append(lv)

    # 55: flower beds that throw grass in the bottom corners, and a hen house between them whose
    # chicks leave along the bottom row.
    lv = Level(55, open9, 31, [(7, 12), (26, 1)])
    lv.add('objObstacles', flower_bed(0, 0), flower_bed(8, 0))
    lv.add('objBigObstacles', big(5, 3, 1, level=5))
    lv.add('objTp', *[exit_(x, 0) for x in (1, 2, 5, 6, 7)])
    L.append(lv)

    # 56: two aliens that release specials in the bottom corners, and a popcorn machine between them.
    grid = '\n'.join(['. . . . . . . . .'] * 10)
    lv = Level(56, grid, 18, [(47, 2), (40, 4)], difficulty=1)
    lv.add('objBigObstacles', big(11, 0, 1, type=0, level=4), big(11, 6, 1, type=2, level=4),
           big(8, 3, 4, level=4))
    L.append(lv)

    # 57: firework boxes in the bottom corners and a magic box above each.
    lv = Level(57, open9, 31, [(24, 16), (5, 9)], colours=5, difficulty=1)
    lv.add('objBigObstacles', big(4, 0, 1, level=8), big(4, 7, 1, level=8))
    lv.add('objObstacles', magic(1, 4), magic(7, 4), *row(box, [3, 5], 4))
    L.append(lv)

    # 58: flower beds, magic boxes and a popcorn machine along the bottom row.
    grid = '\n'.join(['. . . . . . . . .'] * 10)
    lv = Level(58, grid, 40, [(5, 6), (7, 6), (40, 4)], colours=5, difficulty=1)
    lv.add('objObstacles', magic(1, 0), magic(7, 0), flower_bed(2, 0), flower_bed(6, 0))
    lv.add('objBigObstacles', big(8, 3, 1, level=4))
    L.append(lv)

    # 59: an alien, a firework box, a popcorn machine and magic boxes together.
    grid = '\n'.join(['. . . . . . . . .'] * 10)
    lv = Level(59, grid, 35, [(47, 1), (24, 8), (40, 4), (5, 6)], colours=5, difficulty=2)
    lv.add('objBigObstacles', big(11, 3, 1, type=3, level=4), big(4, 0, 1, level=8), big(8, 7, 1, level=4))
    lv.add('objObstacles', magic(2, 0), magic(6, 0))
    L.append(lv)
    return L


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'maps')
    check = '--check' in sys.argv
    bad = 0
    for lv in levels():
        path = os.path.join(root, 'map%d.txt' % lv.number)
        text = lv.text()
        if check:
            with open(path) as f:
                if f.read() != text:
                    print('differs: ' + path)
                    bad += 1
        else:
            with open(path, 'w') as f:
                f.write(text)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
