/*
 * Runs the program against a simulated clock that idle, drainTones and the stops move forward,
 * with keys from a script. One group is read ahead in next_; idle delivers it once the program may
 * receive it and its pause is over, and otherwise moves the clock to the end of the wait. Counts
 * of keys delivered and taken link the two sides. A run is stopped by throwing Shutdown with a
 * status. Drawing, tones and keys are reported as trace records stamped with the clock.
 */
#include "backends/headless/HeadlessBackend.hpp"

#include <algorithm>
#include <cmath>

namespace opamp::headless {

// reader_ is built on the member, not on the parameter, which has been moved from by then.
HeadlessBackend::HeadlessBackend(KeyScript script, HeadlessOptions options)
    : script_(std::move(script)), reader_(script_), options_(std::move(options)) {
    next_ = reader_.next();
}

// A last delivery at 10, a trailing wait of 3 and a settle time of 2 give 15.
double HeadlessBackend::settleDeadline() const {
    return lastDelivery_ + script_.trailingWait + options_.settle;
}

void HeadlessBackend::stopAt(double time, int status) {
    clock_ = std::max(clock_, time);
    throw Shutdown{status};
}

void HeadlessBackend::pump(KeySink&) {
    // idle resets this count, so only steps without a wait between them add up.
    if (++stepsWithoutWait_ > options_.maxStepsWithoutWait) throw Shutdown{kStuckStatus};
}

void HeadlessBackend::idle(double until, const IdleState& state, KeySink& sink) {
    stepsWithoutWait_ = 0;
    // NaN needs its own test, since every comparison with it is false.
    if (std::isnan(until) || until < clock_) until = clock_;
    const double limit = options_.maxTime;
    if (next_) {
        if (nextGroupMayArrive(state, taken_, delivered_)) {
            // A key taken at 5 with a pause of 1 is due at 6, or at once if the clock already
            // shows 7.
            const double due = std::max(clock_, lastTaken_ + next_->waitBefore);
            if (due <= until && due <= limit) {
                clock_ = due;
                deliver(sink);
                return;
            }
        }
    } else {
        // Reached once the script is used up; a deadline beyond the limit leaves the stop to the
        // time limit.
        const double deadline = settleDeadline();
        if (deadline <= limit && until >= deadline) stopAt(deadline, kSettledStatus);
    }
    if (until > limit) stopAt(limit, kMaxTimeStatus);
    clock_ = until;
}

void HeadlessBackend::deliver(KeySink& sink) {
    KeyGroup group = std::move(*next_);
    next_ = reader_.next();
    if (group.snap) {
        // A picture, not a key: the next key still counts its pause from
        // the key before, so a snap adds no time of its own.
        if (tracing()) {
            TraceRecord r = record(TraceKind::Snap);
            r.string = std::to_string(snaps_.size() + 1);
            emit(std::move(r));
        }
        snaps_.push_back({screen_ != nullptr ? *screen_ : Screen{}, pageTitle_});
        // The settle time counts from a snap too, while lastTaken_ stays as it was.
        lastDelivery_ = clock_;
        return;
    }
    if (tracing()) {
        TraceRecord r = record(TraceKind::Key);
        r.string = group.token;
        emit(std::move(r));
    }
    lastTaken_ = clock_;  // counts from here until the program takes it
    lastDelivery_ = clock_;
    // Taps become keys there, to be taken like any other (the trace is told by tapMapped).
    const HandedOver given = handOver(group, sink);
    // Keys are weighed against those taken, inputs against the script's count, because a tap may
    // yield no key.
    delivered_ += given.keys;
    inputsDelivered_ += given.inputs;
}

void HeadlessBackend::tapMapped(int x, int y, std::string_view key) {
    if (!tracing()) return;
    TraceRecord r = record(TraceKind::Tap);
    r.x = x;
    r.y = y;
    if (!key.empty()) r.string = keyToken(key);
    emit(std::move(r));
}

void HeadlessBackend::keyTaken() {
    ++taken_;
    lastTaken_ = clock_;
}

void HeadlessBackend::keyDropped(std::string_view key) {
    // Counts as taken, so delivered_ and taken_ stay in balance.
    ++taken_;
    if (!tracing()) return;
    TraceRecord r = record(TraceKind::Dropped);
    r.string = keyToken(key);
    emit(std::move(r));
}

void HeadlessBackend::tone(int hertz, int ticks) {
    // A tone starts when the queue is free, or now if it has run out.
    toneQueueEnd_ = std::max(toneQueueEnd_, clock_) + ticks / kTicksPerSecond;
    if (!tracing()) return;
    TraceRecord r = record(TraceKind::Tone);
    r.hertz = hertz;
    r.ticks = ticks;
    emit(std::move(r));
}

void HeadlessBackend::drainTones() { clock_ = std::max(clock_, toneQueueEnd_); }

void HeadlessBackend::textDrawn(int y, int x, int attribute, int font, int spacing,
                                std::string_view cp437) {
    if (!tracing()) return;
    TraceRecord r = record(TraceKind::Text);
    r.y = y;
    r.x = x;
    r.attribute = attribute & 15;
    r.font = font;
    r.spacing = spacing;
    r.string = std::string(cp437);
    emit(std::move(r));
}

void HeadlessBackend::printed(int row, int column, int attribute, std::string_view cp437) {
    if (!tracing()) return;
    TraceRecord r = record(TraceKind::Print);
    r.y = row;
    r.x = column;
    r.attribute = attribute & 15;
    r.string = std::string(cp437);
    emit(std::move(r));
}

void HeadlessBackend::drawFailed(std::string_view macro, std::size_t position) {
    if (!tracing()) return;
    TraceRecord r = record(TraceKind::DrawFault);
    r.x = static_cast<int>(position);
    r.string = std::string(macro);
    emit(std::move(r));
}

TraceRecord HeadlessBackend::record(TraceKind kind) const {
    TraceRecord r;
    r.kind = kind;
    r.time = clock_;
    return r;
}

void HeadlessBackend::emit(TraceRecord&& r) {
    // The sink comes first, because the move below empties the record.
    if (options_.traceSink) options_.traceSink(r);
    if (options_.keepTrace) trace_.push_back(std::move(r));
}

void HeadlessBackend::recordEnd() {
    if (tracing()) emit(record(TraceKind::End));
}

std::size_t HeadlessBackend::keysUndelivered() const {
    return script_.keyCount() - inputsDelivered_;
}

std::size_t HeadlessBackend::keysUntaken() const {
    // The test keeps the unsigned difference from wrapping round.
    return delivered_ > taken_ ? delivered_ - taken_ : 0;
}

}  // namespace opamp::headless
