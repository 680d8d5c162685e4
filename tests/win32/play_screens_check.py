"""Checks the frames that the play screens test program saved, in its scratch folder.

  play_screens_check.py <convert> <game folder>

The images are decoded by ImageMagick. Expected pixels come from the game's
own pictures placed as the screens place them, blended at the screens'
opacities: the HUD over the background tiles, "Paused.png" over the last
frame of play, and the awards screen's darkening and title. On a failure a
difference mask "<name>-diff.png" (wrong pixels white) is written.
"""
import subprocess
import sys

W, H = 320, 240
CHAR_X, CHAR_Y = 150, 130
TOLERANCE = 3


class Image:
    def __init__(self, convert, path, width, height):
        self.width, self.height = width, height
        self.rgba = subprocess.run([convert, path, "-depth", "8", "rgba:-"], capture_output=True,
                                   check=True).stdout
        if len(self.rgba) != width * height * 4:
            sys.exit(f"{path}: not {width} x {height}")

    def at(self, x, y):
        i = 4 * (y * self.width + x)
        return tuple(self.rgba[i:i + 4])


def mix(under, over, alpha):
    return tuple(round(u * (1 - alpha) + o * alpha) for u, o in zip(under[:3], over[:3]))


def moving(x, y):
    """Pixels that the helicopter, the cross, the shot, the explosion or the item touch in some frame."""
    boxes = [(120, 100, 180, 160), (196, 36, 244, 84), (130, 40, 240, 150), (25, 105, 95, 205),
             (228, 168, 262, 202)]
    return any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in boxes)


def check(convert, name, screen, expected):
    """expected: (x, y, rgb) triples; reports and masks the wrong ones."""
    wrong = [(x, y, want, screen.at(x, y)[:3]) for x, y, want in expected
             if max(abs(a - b) for a, b in zip(screen.at(x, y)[:3], want)) > TOLERANCE]
    if wrong:
        mask = bytearray(W * H * 3)
        for x, y, _, _ in wrong:
            mask[3 * (y * W + x):3 * (y * W + x) + 3] = b"\xff\xff\xff"
        subprocess.run([convert, "-size", f"{W}x{H}", "-depth", "8", "rgb:-", f"{name}-diff.png"],
                       input=bytes(mask), check=True)
        for x, y, want, got in wrong[:5]:
            print(f"{name}: pixel {x},{y} is {got}, expected {want}")
    return len(wrong)


def main(convert, game):
    background = Image(convert, f"{game}/Backgrounds/Background1.png", W, H)
    paused = Image(convert, f"{game}/Backgrounds/Paused.png", W, H)
    title = Image(convert, f"{game}/Gfx/LevelComplete.png", 200, 40)
    hud = Image(convert, "play_hud.png", W, H)
    pause = Image(convert, "play_pause.png", W, H)
    awards = Image(convert, "play_awards.png", W, H)

    def tile(x, y):
        return background.at((x + CHAR_X) % W, (y + CHAR_Y) % H)

    wrong = 0
    # Background alone, the fire-rate frame beyond the screen's edge, a power box's edge, and its
    # inside laid over the box.
    wrong += check(convert, "play_hud", hud, [
        (100, 200, tile(100, 200)[:3]), (300, 230, tile(300, 230)[:3]), (10, 230, tile(10, 230)[:3]),
        (315, 60, mix(tile(315, 60), (255, 50, 50), 0.7)),
        (247, 64, mix(tile(247, 64), (155, 155, 0), 0.7)),
        (249, 66, mix(mix(tile(249, 66), (155, 155, 0), 0.7), (175, 175, 0), 0.7)),
    ])
    # "Paused.png" at 0.7 where it is opaque; the frame alone where it is clear.
    grid = [(x, y) for y in range(2, H, 7) for x in range(3, W, 9) if not moving(x, y)]
    expected = []
    for x, y in grid:
        alpha = paused.at(x, y)[3]
        if alpha in (0, 255):
            expected.append((x, y, mix(hud.at(x, y), paused.at(x, y), 0.7 * alpha / 255)))
    if not any(paused.at(x, y)[3] == 255 for x, y, _ in expected):
        sys.exit("no opaque pixel of Paused.png checked")
    wrong += check(convert, "play_pause", pause, expected)
    # The frame darkened by black at 0.7 beside the texts; the title where it is opaque.
    expected = [(x, y, mix(hud.at(x, y), (0, 0, 0), 0.7)) for x, y in grid
                if (x < 95 and y > 90 and not (25 <= x < 95 and y < 205)) or (x >= 300 and y > 40)]
    expected += [(100 + x, y, title.at(x, y)[:3]) for y in range(0, 40, 3) for x in range(0, 200, 5)
                 if title.at(x, y)[3] == 255]
    wrong += check(convert, "play_awards", awards, expected)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
