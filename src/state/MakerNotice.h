#pragma once

// The maker's line under the title, on the command panel and in the printout.
inline constexpr const char* MakerNotice = "(c) 2026 The ZOR developers";
