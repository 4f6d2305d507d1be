#pragma once

#include <vpx/vpx_encoder.h>
#include <vpx/vpx_image.h>

#include <cstdint>
#include <span>

#include "hosts/desktop/WebmFile.h"

// A movie of palette frames as VP9 video in WebM, through libvpx: 4:4:4 (profile 1),
// so that a single coloured dot keeps its colour, at a quality that keeps it sharp.
// Frames are encoded as they come, without looking ahead, so that none is held.
class Vp9Movie {
 public:
  Vp9Movie(WebmOutput output, const WebmVideo& video);
  ~Vp9Movie();
  Vp9Movie(const Vp9Movie&) = delete;
  Vp9Movie& operator=(const Vp9Movie&) = delete;

  bool Add(std::span<const uint8_t> pixels);
  bool Finish();

 private:
  bool Encode(const vpx_image_t* image);

  WebmFile File;
  int Width;
  int Height;
  int Number = 0;
  vpx_codec_ctx_t Codec{};
  vpx_image_t* Image = nullptr;
  bool Started = false;
  bool Failed = false;
};
