#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "diagram/PictureRaster.h"
#include "hosts/movie/MovieWay.h"
#include "hosts/png/IndexedPng.h"
#include "state/SweepPlan.h"

// What takes a movie's frames as they are made, each width x height palette indices
// (an animated PNG's or a video's writer); false when it could not.
using MovieFrameSink = std::function<bool(std::span<const uint8_t> pixels)>;

// Told of each frame once it is taken: its number and window; false stops the movie.
using MovieFrameMade = std::function<bool(int frame, const DiagramWindow& window)>;

// Every frame of the way, computed afresh as the picture of its window at the timing's
// scale, handed to `sink` and then told to `made` (its number and window); one frame is
// held at a time. after_band as DrawPicture calls it. False when the sink failed or
// `made` stopped it.
bool MakeMovieFrames(const MovieWay& way, const MovieTiming& timing, const SweepPlan& plan, const MovieFrameSink& sink,
                     const MovieFrameMade& made, const std::function<void()>& after_band = {});

// Frame `frame` of the way, as MakeMovieFrames makes it.
PictureRaster DrawMovieFrame(const MovieWay& way, const MovieTiming& timing, const SweepPlan& plan, int frame,
                             const std::function<void()>& after_band = {});

// What a movie's file says of itself: the size and palette of its frames and, as its
// comment, the first diagram's values, the way's end and the timing; no pixels.
IndexedImage MovieLook(const MovieWay& way, const MovieTiming& timing);

// The movie as an animated PNG, written to `output` as its frames are made.
bool WriteAnimatedPngMovie(const PngOutput& output, const MovieWay& way, const MovieTiming& timing,
                           const SweepPlan& plan, const MovieFrameMade& made,
                           const std::function<void()>& after_band = {});
