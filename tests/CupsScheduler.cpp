/*
 * Runs a private CUPS scheduler from a temporary folder, with one queue whose device is the file
 * "printed" in that folder. The constructor writes the whole configuration and then starts cupsd,
 * without waiting for it; Started does the waiting, so it comes before any printing. Printed then
 * reads what reached the device file, while JobTitles asks the scheduler itself over its socket.
 */
#include "CupsScheduler.h"

#include <cups/cups.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include "TestSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The queue prints what it is sent as it is: gziptoany (of Debian's CUPS) copies a
// PDF through to the device, which a queue with no filter at all would never write.
constexpr const char* Ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZORTEST.PPD"
*Manufacturer: "ZOR"
*Product: "(ZOR test)"
*ModelName: "ZOR test printer"
*ShortNickName: "ZOR test printer"
*NickName: "ZOR test printer"
*PSVersion: "(3010.000) 0"
*cupsFilter: "application/pdf 0 gziptoany"
)ppd";

}  // namespace

CupsScheduler::CupsScheduler(const std::string& name) : Dir(TempDir(name)), Socket(Dir + "/cups.sock") {
  for (const char* sub : {"root/ppd", "spool", "tmp", "cache", "state", "log"}) fs::create_directories(Dir + "/" + sub);
  std::ofstream(Dir + "/cupsd.conf") << "Listen " << Socket << "\n"
                                     << "Browsing No\nWebInterface No\nLogLevel warn\nDefaultAuthType None\n"
                                     << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
  // FileDevice must be on, since cupsd otherwise refuses a queue with a file: device.
  std::ofstream(Dir + "/cups-files.conf")
      << "ServerRoot " << Dir << "/root\nRequestRoot " << Dir << "/spool\n"
      << "TempDir " << Dir << "/tmp\nCacheDir " << Dir << "/cache\n"
      << "StateDir " << Dir << "/state\nAccessLog " << Dir << "/log/access_log\n"
      << "ErrorLog " << Dir << "/log/error_log\nPageLog " << Dir << "/log/page_log\n"
      << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
      << "DocumentRoot /usr/share/cups/doc-root\nFileDevice Yes\n";
  std::ofstream(Dir + "/root/printers.conf")
      << "<DefaultPrinter " << Queue << ">\nState Idle\nAccepting Yes\n"
      << "DeviceURI file://" << Dir << "/printed\nShared No\n</DefaultPrinter>\n";
  // CUPS finds a queue's PPD by the queue's name, so the two must match.
  std::ofstream(Dir + "/root/ppd/" + Queue + ".ppd") << Ppd;
  // With -f cupsd stays in the foreground and remains the child that Running watches; a daemon
  // would fork away from it.
  Scheduler = std::make_unique<ChildProcess>(
      ChildSettings{.Argv = {"cupsd", "-f", "-c", Dir + "/cupsd.conf", "-s", Dir + "/cups-files.conf"},
                    .ErrFile = Dir + "/cupsd.err"});
}

bool CupsScheduler::Started(std::string& why) const {
  const auto end = Clock::now() + 20s;
  while (Clock::now() < end && Scheduler && Scheduler->Running()) {
    // The socket file alone does not show that requests are answered; lpstat succeeding shows that
    // the queue is known too.
    if (fs::exists(Socket) && RunTool({"lpstat", "-h", Socket, "-p", Queue}, std::nullopt, 5s).ExitCode == 0)
      return true;
    std::this_thread::sleep_for(50ms);
  }
  // Filled only on failure, which is either cupsd ending early or the 20 seconds running out.
  why = ReadFile(Dir + "/cupsd.err") + (fs::exists(Dir + "/log/error_log") ? ReadFile(Dir + "/log/error_log") : "");
  return false;
}

std::string CupsScheduler::Printed(std::chrono::seconds timeout) const {
  const std::string file = Dir + "/printed";
  const auto end = Clock::now() + timeout;
  std::string printed;
  while (Clock::now() < end) {
    const std::string now = fs::exists(file) ? ReadFile(file) : std::string();
    // Output counts as finished when two readings 200 ms apart are equal and not empty: lengths of
    // 0, 4000, 9000 and 9000 return at the fourth.
    if (!now.empty() && now == printed) return printed;
    printed = now;
    std::this_thread::sleep_for(200ms);
  }
  return {};
}

std::vector<std::string> CupsScheduler::JobTitles() const {
  std::vector<std::string> titles;
  // A host name that begins with a slash is taken as a Unix socket path; the connection attempt is
  // limited to 5000 ms.
  http_t* http = httpConnect2(Socket.c_str(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
  if (!http) return titles;
  cups_job_t* jobs = nullptr;
  // Asks for every user's jobs, finished ones included. A failure gives a count below 1, so the
  // loop is skipped and the result is empty.
  const int count = cupsGetJobs2(http, &jobs, Queue, 0, CUPS_WHICHJOBS_ALL);
  std::vector<std::pair<int, std::string>> numbered;
  // The titles are copied here because cupsFreeJobs releases the originals.
  for (int i = 0; i < count; ++i) numbered.emplace_back(jobs[i].id, jobs[i].title ? jobs[i].title : "");
  cupsFreeJobs(count, jobs);
  httpClose(http);
  // Sorts by job id, so jobs 3, 1 and 2 give their titles in the order 1, 2, 3.
  std::sort(numbered.begin(), numbered.end());
  for (auto& [id, title] : numbered) titles.push_back(std::move(title));
  return titles;
}
