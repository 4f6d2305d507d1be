/*
 * Takes the screen's picture and attaches the parameters' trailer lines, trimmed and joined by
 * TextComment, as its comment.
 */
#include "hosts/printer/ScreenshotImage.h"

#include "hosts/png/ScreenImage.h"
#include "hosts/printer/PagePreview.h"
#include "printout/Trailer.h"

IndexedImage ScreenshotImage(const Surface& screen, const ParameterSet& params) {
  IndexedImage image = ScreenImage(screen);
  image.Texts.push_back({"Comment", TextComment(TrailerLines(params))});
  return image;
}
