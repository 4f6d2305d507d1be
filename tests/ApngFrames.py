"""Decodes every frame of an animated PNG as a player shows it, with Pillow, an
independent decoder: writes DIR/NNNN.rgb (raw RGB rows) and prints the frame count."""
import sys

from PIL import Image, ImageSequence

movie, folder = sys.argv[1], sys.argv[2]
image = Image.open(movie)
for number, frame in enumerate(ImageSequence.Iterator(image)):
    with open("%s/%04d.rgb" % (folder, number), "wb") as out:
        out.write(frame.convert("RGB").tobytes())
print("%d frames, loop %s, %.3f ms each" % (image.n_frames, image.info.get("loop"), image.info.get("duration")))
