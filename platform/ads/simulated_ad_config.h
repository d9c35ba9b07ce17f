#pragma once

namespace sidethink {

// The longest latency or watch the simulated network is given, in seconds. The
// network turns seconds into clock ticks and the countdown into a whole number, and
// ten minutes is far past any advert while keeping both well inside their range.
inline constexpr double kLongestTestAdSeconds = 600;

// How the simulated ad network behaves; the settings file may change each value.
struct SimulatedAdConfig {
    // The share of loads that find an advert: 1 always fills, 0 never does.
    double fillRate = 1;
    // Seconds between asking for an advert and hearing whether it loaded.
    double loadLatencySeconds = 0.5;
    // Seconds a rewarded advert must be watched before it pays.
    double rewardAfterSeconds = 5;
};

// What the network's clock follows. Real time for play; game time for headless
// runs, where the network's thread moves only when the frame loop says how far, so
// a run with a given seed raises the same events on the same frames every time.
// A page in a browser has no second thread: there the network follows real time
// and its due answers are run by a timer of the host (AdNetworkThread::runDue).
enum class AdPace { RealTime, GameTime, HostTimer };

}
