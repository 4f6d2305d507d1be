/*
 * Hands a PDF to CUPS on a detached thread while the caller polls for the outcome in short slices.
 * Send gives the thread copies of the name, the PDF and the title, and the two sides meet only in
 * a Handover that both hold through a shared_ptr. HandOver goes through connection, printer
 * lookup, job creation and document transfer in that order, and a step that fails ends it with a
 * reason.
 */
#include "hosts/desktop/PrintQueue.h"

#include <cups/cups.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// What the handing-over thread and the waiting host share; whichever goes last frees it.
struct Handover {
  std::mutex Lock;
  std::condition_variable Finished;
  std::optional<PrintoutNote> Outcome;
};

struct Connection {
  explicit Connection(http_t* http) : Http(http) {}
  ~Connection() {
    if (Http) httpClose(Http);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  http_t* Http;
};

struct Destination {
  explicit Destination(cups_dest_t* dest) : Dest(dest) {}
  ~Destination() {
    if (Dest) cupsFreeDests(1, Dest);
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  cups_dest_t* Dest;
};

constexpr int ConnectTimeout_ms = 10000;

std::string ServiceSays() {
  const char* text = cupsLastErrorString();
  return text && *text ? text : "no reason given";
}

// Everything libcups is asked, in this thread: its state is the thread's own.
PrintoutNote HandOver(const std::string& name, const std::vector<uint8_t>& pdf, const std::string& title) {
  const bool wants_default = name == PrintQueue::Default;
  const Connection service(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ConnectTimeout_ms, nullptr));
  // libcups leaves no reason of its own for a connection that failed.
  const std::string unanswered = std::string("the printing service at ") + cupsServer() + " does not answer";
  if (!service.Http) return NotQueued(name, unanswered);
  const Destination printer(cupsGetNamedDest(service.Http, wants_default ? nullptr : name.c_str(), nullptr));
  if (!printer.Dest) {
    const ipp_status_t status = cupsLastError();
    // A status up to IPP_STATUS_OK_CONFLICTING is a success: the service answered and has no such
    // destination. Errors other than "not found" are put down to the service.
    if (status == IPP_STATUS_ERROR_NOT_FOUND || status <= IPP_STATUS_OK_CONFLICTING)
      return NotQueued(name, wants_default ? "there is no default printer" : "no such printer");
    return NotQueued(name, unanswered + " (" + ServiceSays() + ")");
  }
  // The queue's real name, so that a note about "default" tells which printer it stood for.
  const std::string queue = printer.Dest->name;
  const int job = cupsCreateJob(service.Http, queue.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) return NotQueued(queue, "the job was refused (" + ServiceSays() + ")");
  if (cupsStartDocument(service.Http, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(service.Http, reinterpret_cast<const char*>(pdf.data()), pdf.size()) !=
          HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(service.Http, queue.c_str());
    return NotQueued(queue, "the job was refused (" + ServiceSays() + ")");
  }
  // The service's verdict on the whole document comes here, so the job counts as queued only after
  // this.
  if (cupsFinishDocument(service.Http, queue.c_str()) > IPP_STATUS_OK_CONFLICTING)
    return NotQueued(queue, "the job was refused (" + ServiceSays() + ")");
  return Queued(queue, job);
}

}  // namespace

PrintoutNote PrintQueue::Send(const std::vector<uint8_t>& pdf, const std::string& title) {
  const auto handover = std::make_shared<Handover>();
  std::thread([handover, name = Name_, pdf, title] {
    PrintoutNote outcome = HandOver(name, pdf, title);
    const std::lock_guard<std::mutex> held(handover->Lock);
    handover->Outcome = std::move(outcome);
    handover->Finished.notify_all();
  }).detach();

  const auto give_up = std::chrono::steady_clock::now() + Patience;
  std::unique_lock<std::mutex> held(handover->Lock);
  // The outcome is looked at before waiting, since the thread may have stored it and notified
  // already; a wake without one costs just an extra round.
  while (!handover->Outcome && std::chrono::steady_clock::now() < give_up) {
    handover->Finished.wait_for(held, std::chrono::milliseconds(DeviceWait::SliceMilliseconds));
    if (handover->Outcome) break;
    // Let go while the host does its work, so that the thread can store its outcome meanwhile.
    held.unlock();
    Wait.Waiting();
    held.lock();
  }
  Wait.DoneWaiting();
  if (handover->Outcome) return *handover->Outcome;
  // The thread goes on after this, and its late outcome is freed unread with the Handover.
  return NotQueued(Name_, "the printing service did not answer for " + std::to_string(Patience.count()) + " s");
}
