"""The one warm palette. A colour is "#rrggbb" or "#rrggbbaa"."""

WHITE = "#ffffff"
BLACK = "#000000"
INK = "#5b3a29"
CREAM = "#fff7da"
SAND = "#ffe8a8"
YELLOW = "#ffcf3f"
ORANGE = "#ff9f43"
CORAL = "#ff7b6b"
PINK = "#ffa8c0"
PURPLE = "#a98be8"
BLUE = "#54b0f5"
SKY = "#bfe9ff"
NIGHT = "#3b4a8f"
TEAL = "#3fcfb9"
GREEN = "#7ccb5a"
LEAF = "#4fa84f"
WOOD = "#c98d55"
GRAY = "#c9c3bb"

RAINBOW = (CORAL, ORANGE, YELLOW, GREEN, BLUE, PURPLE)


def channels(color):
    """Red, green, blue and alpha, from 0 to 1."""
    return tuple(byte / 255 for byte in bytes.fromhex((color[1:] + "ff")[:8]))


def mix(color, other, share):
    blended = (a + (b - a) * share for a, b in zip(channels(color), channels(other)))
    return "#" + bytes(round(channel * 255) for channel in blended).hex()


def lighter(color, share=0.4):
    return mix(color, WHITE, share)


def darker(color, share=0.25):
    return mix(color, INK, share)


def faded(color, alpha):
    return f"{color[:7]}{round(alpha * 255):02x}"
