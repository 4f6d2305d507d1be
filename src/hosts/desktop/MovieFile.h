#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "hosts/movie/MovieFrames.h"
#include "state/SweepPlan.h"

class NewFile;

enum class MovieFormat { AnimatedPng, Webm };

// By the file's extension: .png or .apng, an animated PNG; .webm, VP9 video; else nothing.
std::optional<MovieFormat> MovieFormatOf(const std::filesystem::path& file);
// What a user is told the formats are.
inline constexpr const char* MovieFormatsText = ".png or .apng (animated PNG) or .webm (VP9 video)";

// The movie written into `file` as its frames are made, each told to `made`; false when
// writing failed (the file's Error() says why, when it was the file).
bool WriteMovie(NewFile& file, MovieFormat format, const MovieWay& way, const MovieTiming& timing,
                const SweepPlan& plan, const MovieFrameMade& made, const std::function<void()>& after_band = {});
