/*
 * Turns a SIGBUS inside a registered address range into a run of zero pages plus a flag, so the
 * faulting read resumes. Register claims a slot in a fixed global table and publishes a range
 * there, OnBus scans that table from signal context, and Changed and AnyChanged read the flags it
 * sets. The slots are made of atomics because a signal handler cannot wait for a lock.
 */
#include "fileaccess/MappingGuard.h"

#include <atomic>
#include <cstdint>
#include <mutex>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kinloom {

namespace {

constexpr int kSlots = 64;

// Begin == 0 hides a slot from the handler, while Used is the claim that keeps two Register calls
// off the same slot.
struct Slot {
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
    std::atomic<bool> Changed{false};
    std::atomic<bool> Used{false};
};

Slot g_slots[kSlots];
// Never cleared once set, so it outlasts the Release of the mapping that faulted.
std::atomic<bool> g_anyChanged{false};
struct sigaction g_previous {};

void Forward(int sig, siginfo_t* info, void* context)
{
    // SA_SIGINFO tells which of the two handler members is the valid one.
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(sig, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(sig);
        return;
    }
    // Nobody else wants it: die of SIGBUS as before.
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnBus(int sig, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
    for (Slot& slot : g_slots) {
        const std::uintptr_t begin = slot.Begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.End.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end) continue;
        // Zero pages from the faulting page to the end of the mapping: one
        // fault per mapping instead of one per page.
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        // Rounds down to a page start, as MAP_FIXED needs: with 4096-byte pages, address 10000
        // gives 8192.
        const std::uintptr_t from = address / page * page;
        void* p = mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (p == MAP_FAILED) break;
        slot.Changed.store(true, std::memory_order_release);
        g_anyChanged.store(true, std::memory_order_release);
        return;
    }
    Forward(sig, info, context);
}

void InstallOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnBus;
        // SA_NODEFER leaves SIGBUS unblocked while OnBus runs, so the raise in Forward acts at
        // once.
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &g_previous);
    });
}

} // namespace

int WMappingGuard::Register(char* begin, std::size_t length)
{
    if (!begin || length == 0) return 0;
    InstallOnce();
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!g_slots[i].Used.compare_exchange_strong(expected, true)) continue;
        g_slots[i].Changed.store(false);
        // End goes in before Begin, because a nonzero Begin is what makes the handler look at the
        // range.
        g_slots[i].End.store(reinterpret_cast<std::uintptr_t>(begin) + length, std::memory_order_release);
        g_slots[i].Begin.store(reinterpret_cast<std::uintptr_t>(begin), std::memory_order_release);
        return i + 1;
    }
    return 0;
}

void WMappingGuard::Release(int ticket)
{
    if (ticket < 1 || ticket > kSlots) return;
    Slot& slot = g_slots[ticket - 1];
    // Begin is cleared first to stop matches, and Used last so that no Register claims a
    // half-cleared slot.
    slot.Begin.store(0, std::memory_order_release);
    slot.End.store(0, std::memory_order_release);
    slot.Used.store(false, std::memory_order_release);
}

bool WMappingGuard::Changed(int ticket)
{
    if (ticket < 1 || ticket > kSlots) return false;
    return g_slots[ticket - 1].Changed.load(std::memory_order_acquire);
}

bool WMappingGuard::AnyChanged() { return g_anyChanged.load(std::memory_order_acquire); }

} // namespace kinloom
