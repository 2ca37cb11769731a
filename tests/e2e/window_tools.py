"""What the window tests do to and read from an X window, as a window manager
and a screenshot would: ask the window to close (WM_DELETE_WINDOW), and
compare the window's pixels with the picture of the game's screen scaled as
the window scales it (the largest 4:3 rectangle, nearest-neighbour, black
around it).

  window_tools.py close WINDOW
  window_tools.py unfocus                           (the keyboard's focus to no window)
  window_tools.py icon WINDOW ICON.png              (exit 1 and a note unless the window's icon is that picture)
  window_tools.py pointer                           (exit 1 and a note while the mouse pointer shows any pixel)
  window_tools.py compare WINDOW.xwd PICTURE.png   (exit 1 and a note when they differ)
  window_tools.py drawn WINDOW.xwd                  (exit 1 while it is all one colour)
  window_tools.py managed                           (exit 1 while no window manager runs)
"""
import struct
import sys
import zlib


def close(window_id):
    from Xlib import X, display, protocol
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()


def unfocus():
    from Xlib import X, display
    d = display.Display()
    d.set_input_focus(X.NONE, X.RevertToNone, X.CurrentTime)
    d.sync()


def icon(window_id, png_path):
    from Xlib import Xatom, display
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    prop = window.get_full_property(d.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
    if prop is None or len(prop.value) < 2:
        print("the window has no icon")
        return 1
    values = list(prop.value)
    expected = read_png(png_path)
    # The property may hold several sizes, each width, height and ARGB pixels.
    sizes = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        pixels, values = values[2:2 + width * height], values[2 + width * height:]
        sizes.append(f"{width}x{height}")
        if (width, height) != (len(expected[0]), len(expected)):
            continue
        got = [[((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) for p in pixels[y * width:(y + 1) * width]]
               for y in range(height)]
        opaque = all(p >> 24 == 0xFF for p in pixels)
        if got == expected and opaque:
            return 0
        print(f"the icon of {width}x{height} is not the picture")
        return 1
    print(f"the icon has no picture of {len(expected[0])}x{len(expected)}, only {' '.join(sizes)}")
    return 1


def pointer():
    from Xlib import display
    d = display.Display()
    d.xfixes_query_version()
    image = d.xfixes_get_cursor_image(d.screen().root)
    shown = sum(1 for p in image.cursor_image if p >> 24 != 0)
    if shown:
        print(f"the pointer shows {shown} pixels of {image.width}x{image.height}")
        return 1
    return 0


def managed():
    from Xlib import display
    d = display.Display()
    check = d.screen().root.get_full_property(d.intern_atom("_NET_SUPPORTING_WM_CHECK"), 0)
    return check is not None and len(check.value) > 0


def read_xwd(path):
    """The pixels of an xwd dump of a 24- or 32-bit TrueColor window, as rows of (r, g, b)."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, colour_count = fields[14], fields[15], fields[16], fields[19]
    start = header_size + colour_count * 12
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"
    fmt = {4: "I", 2: "H"}[step]

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return ((value & mask) >> shift) * 255 // (mask >> shift)

    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        values = struct.unpack(order + fmt * width, line)
        rows.append([(channel(v, red_mask), channel(v, green_mask), channel(v, blue_mask)) for v in values])
    return rows


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG without interlace, as rows of (r, g, b)."""
    data = open(path, "rb").read()
    pos, chunks, ihdr = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = ihdr
    channels = {2: 3, 6: 4}[colour]
    assert depth == 8 and interlace == 0, "only 8-bit PNGs without interlace"
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def picture_rect(width, height):
    """The largest 4:3 rectangle centred in the window, as the game places it."""
    if width * 3 >= height * 4:
        w, h = height * 4 // 3, height
    else:
        w, h = width, width * 3 // 4
    return (width - w) // 2, (height - h) // 2, w, h


def compare(shot_path, picture_path):
    shot, picture = read_xwd(shot_path), read_png(picture_path)
    height, width = len(shot), len(shot[0])
    source_h, source_w = len(picture), len(picture[0])
    x0, y0, w, h = picture_rect(width, height)
    wrong = []
    for y in range(height):
        for x in range(width):
            inside = x0 <= x < x0 + w and y0 <= y < y0 + h
            expected = picture[(y - y0) * source_h // h][(x - x0) * source_w // w] if inside else (0, 0, 0)
            if shot[y][x] != expected:
                wrong.append((x, y, shot[y][x], expected))
    if wrong:
        x, y, got, expected = wrong[0]
        print(f"{len(wrong)} of {width}x{height} pixels differ; the first at {x},{y}: {got} instead of {expected}")
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "close":
        close(int(sys.argv[2], 0))
    elif sys.argv[1] == "unfocus":
        unfocus()
    elif sys.argv[1] == "icon":
        sys.exit(icon(int(sys.argv[2], 0), sys.argv[3]))
    elif sys.argv[1] == "pointer":
        sys.exit(pointer())
    elif sys.argv[1] == "managed":
        sys.exit(0 if managed() else 1)
    elif sys.argv[1] == "drawn":
        data = open(sys.argv[2], "rb").read()
        header_size, colour_count = struct.unpack(">I", data[:4])[0], struct.unpack(">I", data[76:80])[0]
        pixels = data[header_size + colour_count * 12:]
        sys.exit(0 if pixels.count(pixels[:4]) * 4 != len(pixels) else 1)
    elif sys.argv[1] == "compare":
        sys.exit(compare(sys.argv[2], sys.argv[3]))
    else:
        sys.exit(__doc__)
