"""The game's sixteen colours as terminals show them: the terminal's colour numbers, the
256-colour entries and RGB values, each turned back into the game's palette number."""

import functools

# The game's palette runs blue, green, cyan, red; the terminal runs red, green, yellow, blue.
PALETTE_OF_TERMINAL = [0, 4, 2, 6, 1, 5, 3, 7]

# The PC's palette in RGB, by the game's colour numbers.
PALETTE_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xaa), (0x00, 0xaa, 0x00), (0x00, 0xaa, 0xaa),
               (0xaa, 0x00, 0x00), (0xaa, 0x00, 0xaa), (0xaa, 0x55, 0x00), (0xaa, 0xaa, 0xaa),
               (0x55, 0x55, 0x55), (0x55, 0x55, 0xff), (0x55, 0xff, 0x55), (0x55, 0xff, 0xff),
               (0xff, 0x55, 0x55), (0xff, 0x55, 0xff), (0xff, 0xff, 0x55), (0xff, 0xff, 0xff)]
CUBE_LEVELS = [0, 95, 135, 175, 215, 255]


def fixed_entry_rgb(entry):
    """The RGB of a 256-colour terminal's fixed entries 16..255: the cube, then the greys."""
    if entry >= 232:
        grey = 8 + 10 * (entry - 232)
        return grey, grey, grey
    n = entry - 16
    return CUBE_LEVELS[n // 36], CUBE_LEVELS[n // 6 % 6], CUBE_LEVELS[n % 6]


@functools.lru_cache(maxsize=None)  # asked for every cell of every capture
def nearest_palette(rgb):
    """The game's colour number whose RGB is nearest."""
    return min(range(16), key=lambda c: sum((a - b) ** 2 for a, b in zip(PALETTE_RGB[c], rgb)))


def palette_colour(terminal_colour, bold, rgb=None):
    """The game's colour number 0..15 for a terminal colour 0..15 (bold standing for
    bright), or for an RGB colour sent as a fixed entry or as a value."""
    if rgb is not None:
        return nearest_palette(rgb)
    if terminal_colour is None:
        terminal_colour = 7
    base = PALETTE_OF_TERMINAL[terminal_colour & 7]
    return base + 8 if terminal_colour >= 8 or bold else base
