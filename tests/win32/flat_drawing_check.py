"""Fixtures and checks of the flat drawing test program, run in its scratch folder.

  flat_drawing_check.py fixtures <convert>  writes the PNG fixtures through ImageMagick
  flat_drawing_check.py check <convert>     checks results.txt, pixels.rgb and the saved images

Expected pixels come from the geometry of the draws; saved files are decoded
by ImageMagick and compared with the pixels that the program read back. On a
failure the actual screen and a difference mask are written as PNG files.
"""
import subprocess
import sys

W, H = 320, 240
BACKGROUND = (0x30, 0x30, 0x30)
KEY = (0xFF, 0x00, 0x80)


def rgb(colour):
    """A program colour 0x00BBGGRR as (red, green, blue)."""
    return (colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF)


def pattern(c, r):
    return (20 * c + 10, 40 * r + 5, 100 + 10 * (c + r))


def write_png(convert, name, width, height, pixel):
    raw = bytearray()
    for r in range(height):
        for c in range(width):
            raw += bytes(pixel(c, r))
    subprocess.run([convert, "-size", f"{width}x{height}", "-depth", "8", "rgba:-", f"PNG32:{name}"],
                   input=bytes(raw), check=True)


def fixtures(convert):
    write_png(convert, "opaque16.png", 16, 16, lambda c, r: (200, 100, 50, 255))
    write_png(convert, "clear16.png", 16, 16, lambda c, r: (200, 100, 50, 0))
    write_png(convert, "dot4.png", 4, 4, lambda c, r: (255, 255, 255, 255 if (c, r) == (1, 1) else 0))
    write_png(convert, "frames.png", 32, 16, lambda c, r: (90, 90, 90, 255 if c >= 16 else 0))
    write_png(convert, "pattern.png", 10, 6, lambda c, r: pattern(c, r) + (255,))


failures = []


def fail(text):
    failures.append(text)


def decode(convert, name):
    """(width, height, RGBA bytes top row first) as ImageMagick reads the file."""
    size = subprocess.run([convert, name, "-format", "%w %h", "info:"], capture_output=True, check=True,
                          text=True).stdout.split()
    raw = subprocess.run([convert, name, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    return int(size[0]), int(size[1]), raw


class Screen:
    def __init__(self, raw):
        self.raw = raw
        self.wrong = set()

    def at(self, x, y):
        i = ((H - 1 - y) * W + x) * 3
        return tuple(self.raw[i:i + 3])

    def expect(self, what, x, y, want, tolerance=2):
        got = self.at(x, y)
        if any(abs(g - w) > tolerance for g, w in zip(got, want)):
            self.wrong.add((x, y))
            fail(f"{what} at ({x}, {y}): got {got}, want {want}")

    def expect_box(self, what, left, top, right, bottom, expected):
        """Every pixel of the box: expected(x, y), or the background when that gives None."""
        before = len(failures)
        for y in range(top, bottom):
            for x in range(left, right):
                want = expected(x, y)
                self.expect(what, x, y, BACKGROUND if want is None else want)
        if len(failures) - before > 8:
            del failures[before + 8:]
            failures.append(f"{what}: more wrong pixels")

    def dump(self, convert):
        top_down = bytearray()
        mask = bytearray()
        for y in range(H):
            for x in range(W):
                top_down += bytes(self.at(x, y))
                mask += b"\xff\x00\x00" if (x, y) in self.wrong else b"\x00\x00\x00"
        for name, data in (("actual.png", top_down), ("difference.png", mask)):
            subprocess.run([convert, "-size", f"{W}x{H}", "-depth", "8", "rgb:-", name], input=bytes(data), check=True)


def inside(left, top, right, bottom, colour):
    return lambda x, y: colour if left <= x < right and top <= y < bottom else None


def check_results():
    results = {}
    with open("results.txt") as f:
        for line in f:
            name, value = line.split()
            results[name] = int(value)
    expected = {
        "done": 1, "key_colours": 1,
        "load_opaque16.png": 0, "load_clear16.png": 0, "load_dot4.png": 0, "load_frames.png": 0,
        "load_pattern.png": 0,
        # Pixels read back as 0x00BBGGRR; points outside the framebuffer read 0.
        "read_pixel": 0x0000FF, "read_key_pixel": 0x8000FF, "read_line_point": 0x00FF00,
        "read_line_end": 0xFF0000, "read_rect_left": 0x00FFFF, "read_rect_right": 0x00FFFF,
        "read_outside_left": 0, "read_outside_right": 0, "read_outside_below": 0, "read_far_outside": 0,
        # The key colour as stored, 0xRRGGBB00, and the probed pixel restored.
        "probe_key": 0xFF008000, "probe_left_pixel": 0x303030,
        "grab_result": 1, "grab_below_table": 1, "grab_above_table": 1,
        "thin_texture_width": 32, "thin_texture_height": 16, "thin_image_width": 17, "thin_image_height": 1,
        "thin_u_extent_x1024": 17 * 1024 // 32, "thin_v_extent_x1024": 1024 // 16, "thin_regrab_same_texture": 1,
        "box_texture_width": 32, "box_texture_height": 32, "box_image_width": 20, "box_image_height": 20,
        "box_u_extent_x1024": 640, "box_v_extent_x1024": 640,
        "grabbed_hit_pixel": 1, "grabbed_miss_pixel": 0, "regrabbed_old_pixel": 0, "regrabbed_new_pixel": 1,
        "collide_opaque_touching": 0, "collide_opaque_sharing_column": 1, "collide_opaque_touching_below": 0,
        "collide_opaque_sharing_row": 1, "collide_clear_over_opaque": 0, "collide_dots_odd_row_column": 1,
        "collide_dots_apart": 0, "collide_dot_in_square": 1, "collide_dot_beside_square": 0,
        "collide_below_table": 0, "collide_above_table": 0,
        "anim_solid_frame": 1, "anim_clear_frame": 0, "anim_whole_square": 1, "anim_whole_square_touching": 0,
        "anim_outside_table": 0,
        "save_screen_png": 0, "save_screen_bmp": 0, "save_sprite_png": 0, "save_sprite_bmp": 0,
        "save_grabbed_png": 0, "save_empty_sprite": 3, "save_sprite_above_table": 3, "save_missing_folder": 3,
        "save_memory_name": 3,
    }
    for name, want in expected.items():
        if results.get(name) != want:
            fail(f"results: {name} is {results.get(name)}, want {want}")
    print("framebuffer alpha bits:", results.get("alpha_bits"))


def check_screen(s):
    s.expect("plotted pixel", 5, 200, (255, 0, 0))
    s.expect("key-coloured pixel drawn without blending", 8, 200, KEY)
    s.expect_box("line of one point", 0, 0, 5, 5, inside(2, 2, 3, 3, (0, 255, 0)))
    s.expect_box("horizontal line with both ends", 8, 18, 33, 23, inside(10, 20, 31, 21, rgb(0xFF0000)))
    s.expect_box("vertical line with both ends", 38, 8, 43, 33, inside(40, 10, 41, 31, rgb(0xFFFF00)))
    for i in range(11):
        s.expect("diagonal line", 50 + i, 10 + i, rgb(0xFF00FF))
    s.expect_box("rectangles", 3, 37, 57, 50, lambda x, y: (
        rgb(0x00FFFF) if 6 <= x <= 10 and 40 <= y < 48 else
        rgb(0x4080C0) if 30 <= x < 36 and 40 <= y <= 47 else
        rgb(0x102030) if 50 <= x < 54 and 40 <= y < 43 else None))
    s.expect_box("coloured fan", 97, 17, 123, 43, inside(100, 20, 120, 40, rgb(0x2060A0)))
    # Away from the shared diagonal, each triangle shows its own colour.
    for x, y, colour in ((102, 52, 0x0000C0), (110, 55, 0x0000C0), (118, 68, 0x00C000), (112, 66, 0x00C000)):
        s.expect("triangle list", x, y, rgb(colour))
    s.expect_box("broken strip", 127, 17, 163, 33, lambda x, y: rgb(0xC08040) if 20 <= y < 30 and (
        130 <= x < 140 or 150 <= x < 160) else None)
    s.expect_box("white fan in the current colour", 168, 18, 182, 32, inside(170, 20, 180, 30, (200, 0, 0)))
    s.expect_box("fan flushed twice, added twice", 168, 38, 182, 52, inside(170, 40, 180, 50, (0x70, 0x70, 0x70)))
    s.expect_box("unknown mode", 168, 58, 182, 72, lambda x, y: None)

    def textured(left, right_left=None):
        def want(x, y):
            if not 20 <= y < 32:
                return None
            if left <= x < left + 20 and right_left is None:
                return pattern((x - left) // 2, (y - 20) // 2)
            if right_left is not None and left <= x < left + 10:
                return pattern((x - left) // 2, (y - 20) // 2)
            if right_left is not None and right_left <= x < right_left + 10:
                return pattern(5 + (x - right_left) // 2, (y - 20) // 2)
            return None
        return want

    s.expect_box("textured fan", 197, 17, 223, 35, textured(200))
    s.expect_box("textured list", 227, 17, 253, 35, textured(230))
    s.expect_box("textured strips", 257, 17, 293, 35, textured(260, 280))
    s.expect_box("grabbed fan drawn again", 97, 147, 123, 173, inside(100, 150, 120, 170, rgb(0x2060A0)))
    s.expect_box("grab square cleared", 198, 148, 218, 168, lambda x, y: None)


def check_saved(convert, s):
    for name in ("screen.png", "screen.bmp"):
        w, h, raw = decode(convert, name)
        if (w, h) != (W, H):
            fail(f"{name}: {w} x {h}")
            continue
        wrong = 0
        for y in range(H):
            for x in range(W):
                i = (y * W + x) * 4
                got = tuple(raw[i:i + 4])
                shown = s.at(x, y)
                # The key colour as the screen shows it: alpha 0 in a PNG, the default key in a BMP.
                want = shown + ((0,) if name.endswith(".png") and shown == KEY else (255,))
                if got != want:
                    wrong += 1
                    if wrong <= 5:
                        fail(f"{name} at ({x}, {y}): {got}, screen {want}")
        if wrong > 5:
            fail(f"{name}: {wrong} pixels differ from the screen")
    for name in ("sprite.png", "sprite.bmp"):
        w, h, raw = decode(convert, name)
        want = b"".join(bytes(pattern(c, r) + (255,)) for r in range(6) for c in range(10))
        if (w, h) != (10, 6) or raw != want:
            fail(f"{name}: {w} x {h}, pixels {list(raw[:16])}... not the pattern")
    w, h, raw = decode(convert, "grabbed.png")
    if (w, h) != (20, 20) or raw != bytes(rgb(0x2060A0) + (255,)) * 400:
        fail(f"grabbed.png: {w} x {h}, first pixels {list(raw[:8])}")


def main():
    mode, convert = sys.argv[1], sys.argv[2]
    if mode == "fixtures":
        fixtures(convert)
        return 0
    check_results()
    with open("pixels.rgb", "rb") as f:
        screen = Screen(f.read())
    if len(screen.raw) != W * H * 3:
        fail(f"pixels.rgb holds {len(screen.raw)} bytes")
    else:
        check_screen(screen)
        check_saved(convert, screen)
        if screen.wrong:
            screen.dump(convert)
    for text in failures:
        print("flat_drawing_test:", text, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
