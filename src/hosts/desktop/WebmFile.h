#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Where a WebM file goes: bytes at its end, and bytes over ones written before (the
// sizes and places known only later).
struct WebmOutput {
  std::function<bool(std::span<const uint8_t> bytes)> Append;
  std::function<bool(uint64_t offset, std::span<const uint8_t> bytes)> Overwrite;
};

// What the video track says of its frames.
struct WebmVideo {
  int Width = 0;
  int Height = 0;
  int FramesPerSecond = 30;
  int FrameCount = 0;
};

// A WebM file of one VP9 track, written as its frames come: a cluster begins at
// every key frame, its size filled in when it ends; the cues (where each cluster
// begins) are held, a few numbers a cluster, and written last. The track is VP9
// profile 1 (4:4:4, 8 bits), its colours BT.601 in the studio range.
class WebmFile {
 public:
  WebmFile(WebmOutput output, const WebmVideo& video);

  // A frame's compressed bytes, the frames in order, each at its number / frames a second.
  bool Add(std::span<const uint8_t> frame, int number, bool key);
  // The cues, and the sizes still open; false when anything failed.
  bool Finish();

 private:
  bool Append(const std::vector<uint8_t>& bytes);
  bool EndCluster();
  uint64_t Millisecond(int number) const;

  WebmOutput Output;
  int FramesPerSecond;
  uint64_t Written = 0;
  uint64_t SegmentStart = 0;  // where the segment's body begins: positions count from here
  uint64_t CuesSeek = 0;      // where the place of the cues goes, in the seek head
  uint64_t ClusterStart = 0;  // the open cluster's size field, 0 while none is open
  uint64_t ClusterTime = 0;
  struct Cue {
    uint64_t Time;
    uint64_t Place;
  };
  std::vector<Cue> Cues;
  bool Failed = false;
};
