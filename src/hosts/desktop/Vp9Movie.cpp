#include "hosts/desktop/Vp9Movie.h"

#include <vpx/vp8cx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "diagram/SweepThreads.h"
#include "hosts/png/IndexedPng.h"

namespace {

// The palette's colours as BT.601 Y, Cb, Cr in the studio range, as players expect them.
struct Yuv {
  uint8_t Y, U, V;
};
const std::array<Yuv, 16> PaletteYuv = [] {
  std::array<Yuv, 16> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const double r = VgaPalette[i][0], g = VgaPalette[i][1], b = VgaPalette[i][2];
    const auto byte = [](double value) { return static_cast<uint8_t>(std::lround(value)); };
    table[i] = {byte(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255),
                byte(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255),
                byte(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255)};
  }
  return table;
}();

// A key frame every two seconds, so that a player can seek.
constexpr int SecondsBetweenKeys = 2;
// The quantizer's level for a constant quality: low enough that single dots stay
// sharp (about 37 dB against the pictures); the diagrams' chaotic regions are noise,
// which no level makes small.
constexpr unsigned QualityLevel = 20;

}  // namespace

Vp9Movie::Vp9Movie(WebmOutput output, const WebmVideo& video)
    : File(std::move(output), video), Width(video.Width), Height(video.Height) {
  vpx_codec_enc_cfg_t config{};
  if (vpx_codec_enc_config_default(vpx_codec_vp9_cx(), &config, 0) != VPX_CODEC_OK) {
    Failed = true;
    return;
  }
  config.g_w = static_cast<unsigned>(video.Width);
  config.g_h = static_cast<unsigned>(video.Height);
  config.g_profile = 1;
  config.g_timebase = {1, video.FramesPerSecond};
  config.g_threads = static_cast<unsigned>(std::clamp(UsableProcessors(), 1, 8));
  config.g_lag_in_frames = 0;
  config.rc_end_usage = VPX_Q;
  config.rc_min_quantizer = 0;
  config.rc_max_quantizer = 63;
  config.kf_mode = VPX_KF_AUTO;
  config.kf_max_dist = static_cast<unsigned>(SecondsBetweenKeys * video.FramesPerSecond);
  if (vpx_codec_enc_init(&Codec, vpx_codec_vp9_cx(), &config, 0) != VPX_CODEC_OK) {
    Failed = true;
    return;
  }
  Started = true;
  // The fastest of libvpx's speeds that still keeps the level's quality; the tiles and
  // rows go to every thread.
  Failed = vpx_codec_control(&Codec, VP8E_SET_CPUUSED, 8) != VPX_CODEC_OK ||
           vpx_codec_control(&Codec, VP8E_SET_CQ_LEVEL, QualityLevel) != VPX_CODEC_OK ||
           vpx_codec_control(&Codec, VP9E_SET_TUNE_CONTENT, VP9E_CONTENT_SCREEN) != VPX_CODEC_OK ||
           vpx_codec_control(&Codec, VP9E_SET_ROW_MT, 1) != VPX_CODEC_OK ||
           vpx_codec_control(&Codec, VP9E_SET_TILE_COLUMNS, 2) != VPX_CODEC_OK;
  Image = vpx_img_alloc(nullptr, VPX_IMG_FMT_I444, config.g_w, config.g_h, 1);
  if (Image == nullptr) {
    Failed = true;
    return;
  }
  Image->cs = VPX_CS_BT_601;
  Image->range = VPX_CR_STUDIO_RANGE;
}

Vp9Movie::~Vp9Movie() {
  if (Image != nullptr) vpx_img_free(Image);
  if (Started) vpx_codec_destroy(&Codec);
}

bool Vp9Movie::Encode(const vpx_image_t* image) {
  if (vpx_codec_encode(&Codec, image, Number, 1, 0, VPX_DL_REALTIME) != VPX_CODEC_OK) return false;
  vpx_codec_iter_t iter = nullptr;
  while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&Codec, &iter)) {
    if (packet->kind != VPX_CODEC_CX_FRAME_PKT) continue;
    const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(packet->data.frame.buf), packet->data.frame.sz);
    if (!File.Add(bytes, static_cast<int>(packet->data.frame.pts), (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0))
      return false;
  }
  return true;
}

bool Vp9Movie::Add(std::span<const uint8_t> pixels) {
  if (Failed || pixels.size() != static_cast<size_t>(Width) * Height) return Failed = true, false;
  for (int y = 0; y < Height; ++y) {
    const uint8_t* from = pixels.data() + static_cast<size_t>(y) * Width;
    uint8_t* planes[3];
    for (int p = 0; p < 3; ++p) planes[p] = Image->planes[p] + static_cast<ptrdiff_t>(y) * Image->stride[p];
    for (int x = 0; x < Width; ++x) {
      const Yuv& colour = PaletteYuv[from[x] & 15];
      planes[0][x] = colour.Y;
      planes[1][x] = colour.U;
      planes[2][x] = colour.V;
    }
  }
  Failed = !Encode(Image);
  ++Number;
  return !Failed;
}

bool Vp9Movie::Finish() {
  if (Failed) return false;
  // What the encoder still holds, then the file's end.
  Failed = !Encode(nullptr) || !File.Finish();
  return !Failed;
}
