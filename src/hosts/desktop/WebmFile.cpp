/*
 * Writes one VP9 track into a WebM container while its frames arrive, keeping only the cue points
 * in memory. The helpers build EBML elements as byte vectors from the inside out, because an
 * element's size stands before its body. The constructor writes the headers with some sizes and
 * places still zero; Add groups frames into clusters and notes where each begins; Finish closes
 * the last cluster, appends the cues and fills in the open fields. Offsets rest on Written, so new
 * bytes have to go through Append, and after one failure the later calls return false.
 */
#include "hosts/desktop/WebmFile.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The low `bytes` bytes of a value, the most significant first.
std::vector<uint8_t> BigEndian(uint64_t value, size_t bytes) {
  std::vector<uint8_t> big;
  for (size_t i = bytes; i-- > 0;) big.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return big;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> bytes;
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// EBML: each element is its id, its size as a variable-length number, then its body.
std::vector<uint8_t> IdBytes(uint32_t id) {
  // An id already carries its own length marker, so it is written as it stands, without its
  // leading zero bytes: 0x4286 becomes 42 86. The test looks at all the bits still above, so a
  // zero byte inside an id would be kept.
  std::vector<uint8_t> bytes;
  for (int shift = 24; shift >= 0; shift -= 8)
    if ((id >> shift) != 0) bytes.push_back(static_cast<uint8_t>(id >> shift));
  return bytes;
}

std::vector<uint8_t> SizeBytes(uint64_t size) {
  // Each byte of length adds seven bits of value, and a marker bit above them tells the length.
  // All value bits set would mean "size unknown", hence the minus one: 126 still fits in one byte,
  // FE, while 127 takes two, 40 7F.
  size_t length = 1;
  while (length < 8 && size >= (uint64_t{1} << (7 * length)) - 1) ++length;
  return BigEndian(size | (uint64_t{1} << (7 * length)), length);
}

// A size of eight bytes, to be written over once the body's length is known.
constexpr size_t LateSizeBytes = 8;
// A place in the seek head: eight bytes, written over at the end for the cues.
constexpr size_t PlaceBytes = 8;
std::vector<uint8_t> LateSize(uint64_t size) {
  // The byte 0x01 marks a size of eight bytes and leaves seven for the value. The width never
  // depends on the value, so the real size can replace a zero without moving what follows.
  return Joined({std::vector<uint8_t>{0x01}, BigEndian(size, LateSizeBytes - 1)});
}

std::vector<uint8_t> Element(uint32_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes = Joined({IdBytes(id), SizeBytes(body.size())});
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Without a length the value takes the fewest bytes that hold it, at least one: 0 takes one,
// 1000000 takes three (0F 42 40). A given length fixes the element's size whatever the value.
std::vector<uint8_t> Unsigned(uint32_t id, uint64_t value, size_t length = 0) {
  if (length == 0)
    for (length = 1; length < 8 && (value >> (8 * length)) != 0;) ++length;
  return Element(id, BigEndian(value, length));
}

// The length has to be given: shortened like an integer, 0.0 would become a single byte, which is
// no EBML float.
std::vector<uint8_t> Float(uint32_t id, double value) { return Unsigned(id, std::bit_cast<uint64_t>(value), 8); }

std::vector<uint8_t> Text(uint32_t id, std::string_view text) { return Element(id, {text.begin(), text.end()}); }

namespace id {
constexpr uint32_t Ebml = 0x1A45DFA3, EbmlVersion = 0x4286, EbmlReadVersion = 0x42F7, EbmlMaxIdLength = 0x42F2,
                   EbmlMaxSizeLength = 0x42F3, DocType = 0x4282, DocTypeVersion = 0x4287, DocTypeReadVersion = 0x4285;
constexpr uint32_t Segment = 0x18538067, SeekHead = 0x114D9B74, Seek = 0x4DBB, SeekId = 0x53AB, SeekPosition = 0x53AC;
constexpr uint32_t Info = 0x1549A966, TimestampScale = 0x2AD7B1, Duration = 0x4489, MuxingApp = 0x4D80,
                   WritingApp = 0x5741;
constexpr uint32_t Tracks = 0x1654AE6B, TrackEntry = 0xAE, TrackNumber = 0xD7, TrackUid = 0x73C5, TrackType = 0x83,
                   FlagLacing = 0x9C, DefaultDuration = 0x23E383, CodecId = 0x86, CodecPrivate = 0x63A2;
constexpr uint32_t Video = 0xE0, PixelWidth = 0xB0, PixelHeight = 0xBA, Colour = 0x55B0, MatrixCoefficients = 0x55B1,
                   Range = 0x55B9, TransferCharacteristics = 0x55BA, Primaries = 0x55BB;
constexpr uint32_t Cluster = 0x1F43B675, Timestamp = 0xE7, SimpleBlock = 0xA3;
constexpr uint32_t Cues = 0x1C53BB6B, CuePoint = 0xBB, CueTime = 0xB3, CueTrackPositions = 0xB7, CueTrack = 0xF7,
                   CueClusterPosition = 0xF1;
}  // namespace id

// Frames are timed in milliseconds.
constexpr uint64_t NanosecondsATick = 1000000;

}  // namespace

WebmFile::WebmFile(WebmOutput output, const WebmVideo& video)
    : Output(std::move(output)), FramesPerSecond(video.FramesPerSecond) {
  const std::vector<uint8_t> header = Element(
      id::Ebml, Joined({Unsigned(id::EbmlVersion, 1), Unsigned(id::EbmlReadVersion, 1),
                        Unsigned(id::EbmlMaxIdLength, 4), Unsigned(id::EbmlMaxSizeLength, 8), Text(id::DocType, "webm"),
                        Unsigned(id::DocTypeVersion, 4), Unsigned(id::DocTypeReadVersion, 2)}));
  // The size ends this head, so it lies in the eight bytes just before SegmentStart, where Finish
  // writes over it.
  const std::vector<uint8_t> segment_head = Joined({IdBytes(id::Segment), LateSize(0)});
  // The frame rate has to be above zero: it divides here, in the default duration and in
  // Millisecond. 240 frames at 30 a second last 8000 ms.
  const double duration_ms = 1000.0 * video.FrameCount / video.FramesPerSecond;
  const std::vector<uint8_t> info =
      Element(id::Info, Joined({Unsigned(id::TimestampScale, NanosecondsATick), Float(id::Duration, duration_ms),
                                Text(id::MuxingApp, "zor"), Text(id::WritingApp, "zor 1.0")}));
  // The codec's features: profile 1, 8 bits, 4:4:4.
  const std::vector<uint8_t> features{1, 1, 1, 3, 1, 8, 4, 1, 3};
  const std::vector<uint8_t> colour =
      Element(id::Colour, Joined({Unsigned(id::MatrixCoefficients, 6), Unsigned(id::Range, 1),
                                  Unsigned(id::TransferCharacteristics, 6), Unsigned(id::Primaries, 6)}));
  const std::vector<uint8_t> tracks = Element(
      id::Tracks,
      Element(id::TrackEntry,
              Joined({Unsigned(id::TrackNumber, 1), Unsigned(id::TrackUid, 1), Unsigned(id::TrackType, 1),
                      Unsigned(id::FlagLacing, 0),
                      Unsigned(id::DefaultDuration, 1000000000ull / static_cast<uint64_t>(video.FramesPerSecond)),
                      Text(id::CodecId, "V_VP9"), Element(id::CodecPrivate, features),
                      Element(id::Video,
                              Joined({Unsigned(id::PixelWidth, static_cast<uint64_t>(video.Width)),
                                      Unsigned(id::PixelHeight, static_cast<uint64_t>(video.Height)), colour}))})));
  // The seek head comes first, its places counted from the segment's body; the cues'
  // place is written over at the end.
  const auto seek = [](uint32_t element, uint64_t place) {
    return Element(id::Seek,
                   Joined({Element(id::SeekId, IdBytes(element)), Unsigned(id::SeekPosition, place, PlaceBytes)}));
  };
  // Built once with zero places just to be measured: the places have a fixed width, so the real
  // seek head has the same length, and the places after it can be reckoned from that.
  const size_t seek_head_bytes =
      Element(id::SeekHead, Joined({seek(id::Info, 0), seek(id::Tracks, 0), seek(id::Cues, 0)})).size();
  const std::vector<uint8_t> seek_head = Element(
      id::SeekHead,
      Joined({seek(id::Info, seek_head_bytes), seek(id::Tracks, seek_head_bytes + info.size()), seek(id::Cues, 0)}));
  SegmentStart = header.size() + segment_head.size();
  // The cues' entry is the last one and its place is the last field in it, so those eight bytes
  // end the seek head. A further entry has to go before it.
  CuesSeek = SegmentStart + seek_head.size() - PlaceBytes;
  Failed = !Append(Joined({header, segment_head, seek_head, info, tracks}));
}

bool WebmFile::Append(const std::vector<uint8_t>& bytes) {
  // After a failed write, Written may no longer match the output, so nothing more is sent.
  if (Failed || !Output.Append(bytes)) return Failed = true, false;
  Written += bytes.size();
  return true;
}

uint64_t WebmFile::Millisecond(int number) const {
  // Rounded to the nearest millisecond from the frame's number, not summed up, so that errors do
  // not add up: at 30 frames a second, frames 1, 2 and 3 fall at 33, 67 and 100.
  return (static_cast<uint64_t>(number) * 1000 + static_cast<uint64_t>(FramesPerSecond) / 2) /
         static_cast<uint64_t>(FramesPerSecond);
}

bool WebmFile::EndCluster() {
  // Zero can stand for "none open" because the file's header comes before any cluster.
  if (ClusterStart == 0) return true;
  const uint64_t start = std::exchange(ClusterStart, 0);
  // The size counts from behind its own field: a field at 500 with 1300 bytes written gives 792.
  if (Failed || !Output.Overwrite(start, LateSize(Written - (start + LateSizeBytes)))) return Failed = true, false;
  return true;
}

bool WebmFile::Add(std::span<const uint8_t> frame, int number, bool key) {
  const uint64_t time = Millisecond(number);
  // A block's time is 16 bits from its cluster's.
  if (key || ClusterStart == 0 || time - ClusterTime > 30000) {
    if (!EndCluster()) return false;
    // The cue points at the cluster's id, counted from the segment's body, while ClusterStart
    // below is the size field's offset in the whole file. Both have to be taken before Append
    // moves Written.
    Cues.push_back({time, Written - SegmentStart});
    const std::vector<uint8_t> cluster = IdBytes(id::Cluster);
    ClusterStart = Written + cluster.size();
    ClusterTime = time;
    if (!Append(Joined({cluster, LateSize(0), Unsigned(id::Timestamp, time)}))) return false;
  }
  const auto relative = static_cast<uint16_t>(time - ClusterTime);
  // A block starts with the track's number 1 as an EBML number (81), then the time from the
  // cluster's start, high byte first, then the flags, where 80 marks a key frame. That time is
  // signed, so the limit of 30000 keeps it below 32767.
  std::vector<uint8_t> block{0x81, static_cast<uint8_t>(relative >> 8), static_cast<uint8_t>(relative),
                             static_cast<uint8_t>(key ? 0x80 : 0)};
  block.insert(block.end(), frame.begin(), frame.end());
  return Append(Element(id::SimpleBlock, block));
}

bool WebmFile::Finish() {
  if (!EndCluster()) return false;
  // Taken before the cues are appended, since it is where they will begin.
  const uint64_t cues_place = Written - SegmentStart;
  std::vector<uint8_t> points;
  for (const Cue& cue : Cues) {
    const std::vector<uint8_t> point =
        Element(id::CuePoint,
                Joined({Unsigned(id::CueTime, cue.Time),
                        Element(id::CueTrackPositions,
                                Joined({Unsigned(id::CueTrack, 1), Unsigned(id::CueClusterPosition, cue.Place)}))}));
    points.insert(points.end(), point.begin(), point.end());
  }
  if (!Append(Element(id::Cues, points))) return false;
  // The segment's size is filled in last, so that it covers the cues too.
  if (!Output.Overwrite(CuesSeek, BigEndian(cues_place, PlaceBytes)) ||
      !Output.Overwrite(SegmentStart - LateSizeBytes, LateSize(Written - SegmentStart)))
    return Failed = true, false;
  return !Failed;
}
