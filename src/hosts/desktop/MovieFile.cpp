/*
 * Picks a movie's format from its file name and connects the frame maker to the matching encoder,
 * with the open file as the place the bytes go. Both formats append; only the WebM path also
 * writes at given offsets.
 */
#include "hosts/desktop/MovieFile.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "hosts/desktop/Vp9Movie.h"
#include "hosts/movie/MovieFrames.h"
#include "hosts/printer/NewFile.h"
#include "platform/Surface.h"

std::optional<MovieFormat> MovieFormatOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Lower-cased so that ".WEBM" matches too; the unsigned char parameter matters because tolower
  // is undefined for negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png" || extension == ".apng") return MovieFormat::AnimatedPng;
  if (extension == ".webm") return MovieFormat::Webm;
  return std::nullopt;
}

bool WriteMovie(NewFile& file, MovieFormat format, const MovieWay& way, const MovieTiming& timing,
                const SweepPlan& plan, const MovieFrameMade& made, const std::function<void()>& after_band) {
  const auto append = [&file](std::span<const uint8_t> bytes) { return file.Write(bytes); };
  if (format == MovieFormat::AnimatedPng) return WriteAnimatedPngMovie(append, way, timing, plan, made, after_band);
  Vp9Movie video(
      {append, [&file](uint64_t offset, std::span<const uint8_t> bytes) { return file.WriteAt(offset, bytes); }},
      {Surface::Width * timing.Scale, Surface::Height * timing.Scale, timing.FramesPerSecond, way.FrameCount()});
  // Finish runs only after the frames have succeeded, so a stopped or failed movie returns false
  // without being finished.
  return MakeMovieFrames(
             way, timing, plan, [&video](std::span<const uint8_t> pixels) { return video.Add(pixels); }, made,
             after_band) &&
         video.Finish();
}
