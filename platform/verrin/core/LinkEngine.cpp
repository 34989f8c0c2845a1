/*
 * Turns each frame into table lookups, replies and queued events; every network effect goes into
 * the caller's Outbox as an encoded packet (reply) or a disconnect. Handlers find a terminal by
 * peer for link traffic and by id for host requests. A session ends in one of two ways: endSession
 * releases the slot and queues an event for the host, while closePeer sends a Close frame and asks
 * for a disconnect without touching the table. When holdInputWhenFull is set, queueEvent starts
 * holding once the queue is full. takeEvent releases the hold when the host has read the queue
 * down to half, and sweep times no terminal out while input is held.
 */
#include "LinkEngine.h"

#include "LoginMessage.h"

namespace verrin {

LinkEngine::LinkEngine(const LinkLimits& limits, Clock& clock)
    : limits_(limits),
      clock_(clock),
      table_(limits.slots),
      queue_(limits.queueLimit,
             limits.holdInputWhenFull ? EventQueue::WhenFull::Keep : EventQueue::WhenFull::Drop) {}

void LinkEngine::onFrame(const PeerRef& peer, const Frame& frame, Outbox& out) {
    switch (static_cast<FrameType>(frame.type)) {
        case FrameType::Login: onLogin(peer, frame, out); break;
        case FrameType::Data: onData(peer, frame, out); break;
        case FrameType::Heartbeat: onHeartbeat(peer, frame, out); break;
        case FrameType::Logout: onLogout(peer, out); break;
        // Unknown frame types are only counted; the terminal gets no reply.
        default: ++counters_.unknownType; break;
    }
}

void LinkEngine::onFault(FrameFault fault) {
    switch (fault) {
        case FrameFault::Garbage: ++counters_.garbage; break;
        case FrameFault::Malformed: ++counters_.malformed; break;
        case FrameFault::Oversize: ++counters_.oversize; break;
        case FrameFault::None: break;
    }
}

void LinkEngine::onPeerLost(const PeerRef& peer, Outbox& out) {
    const int slot = table_.findByPeer(peer);
    if (slot >= 0) endSession(slot, EventKind::Dropped, out);
}

void LinkEngine::onLinkEnded(const PeerRef& peer, Outbox& out) {
    onPeerLost(peer, out);
    // The disconnect is asked for even when no session was found, so the link still closes after
    // the packets already in this Outbox.
    out.disconnects.push_back(peer);
}

void LinkEngine::sweep(Outbox& out) {
    // While input is held, a terminal's frames may be waiting in the network: its silence is ours.
    if (holding_) return;
    const std::uint64_t now = clock_.nowMs();
    // Guards the subtraction below: with now at 1000 and a timeout of 180000, now - idleTimeoutMs
    // would wrap to a huge cutoff and every terminal would count as silent.
    if (now < limits_.idleTimeoutMs) return;
    for (int slot : table_.silentSince(now - limits_.idleTimeoutMs)) {
        ++counters_.timedOut;
        // closePeer reads the slot's peer before endSession releases the slot, so these two calls
        // cannot swap.
        closePeer(table_.at(slot).peer, CloseReason::IdleTimeout, out);
        endSession(slot, EventKind::Dropped, out);
    }
}

void LinkEngine::onLogin(const PeerRef& peer, const Frame& frame, Outbox& out) {
    LoginMessage login;
    switch (LoginMessage::parse(frame.payload, login)) {
        case LoginMessage::Fault::Truncated:
            ++counters_.malformed;
            return;
        case LoginMessage::Fault::BadId: {
            ++counters_.badIds;
            const auto result = static_cast<std::uint8_t>(LoginResult::BadId);
            reply(out, peer, FrameType::LoginReply, frame.sequence, &result, 1);
            return;
        }
        case LoginMessage::Fault::None:
            break;
    }

    // A peer that logs in under another id ends its earlier session first.
    const int earlier = table_.findByPeer(peer);
    // Ends the earlier session with a Logout event, which frees that slot before the new id is
    // looked up or claimed.
    if (earlier >= 0 && table_.at(earlier).id != login.id) endSession(earlier, EventKind::Logout, out);

    int slot = table_.findById(login.id);
    // The same peer logging in again under the same id keeps its slot and is only refreshed below,
    // though a Login event is still queued.
    if (slot >= 0 && !(table_.at(slot).peer == peer)) {
        // The same terminal came back on a new address or connection; the old one is stale.
        closePeer(table_.at(slot).peer, CloseReason::Replaced, out);
        table_.movePeer(slot, peer);
    }
    if (slot < 0) slot = table_.claim(login.id, peer);
    // Claim failed because no slot was free: the refusal reply is queued before the disconnect,
    // and the Outbox sends packets before disconnects, so the terminal hears why.
    if (slot < 0) {
        ++counters_.refusedLogins;
        const auto result = static_cast<std::uint8_t>(LoginResult::NoFreeSlot);
        reply(out, peer, FrameType::LoginReply, frame.sequence, &result, 1);
        out.disconnects.push_back(peer);
        return;
    }

    Terminal& terminal = table_.at(slot);
    terminal.mobileAddress = login.mobileAddress;
    terminal.mobilePort = login.mobilePort;
    touch(terminal);
    // touch has just set lastHeardTime, so login time and last-heard time start out equal.
    terminal.loginTime = terminal.lastHeardTime;
    const auto result = static_cast<std::uint8_t>(LoginResult::Accepted);
    reply(out, peer, FrameType::LoginReply, frame.sequence, &result, 1);

    LinkEvent event;
    event.kind = EventKind::Login;
    event.id = login.id;
    event.peer = peer;
    event.time = terminal.loginTime;
    queueEvent(std::move(event), out);
}

void LinkEngine::onData(const PeerRef& peer, const Frame& frame, Outbox& out) {
    const int slot = table_.findByPeer(peer);
    if (slot < 0) return refuseBeforeLogin(peer, out);
    if (frame.payload.empty()) {
        // An empty packet would read as "no data" to the host, which means something else.
        ++counters_.malformed;
        return;
    }
    Terminal& terminal = table_.at(slot);
    touch(terminal);
    LinkEvent event;
    event.kind = EventKind::Data;
    event.id = terminal.id;
    event.peer = peer;
    event.time = terminal.lastHeardTime;
    event.sequence = frame.sequence;
    event.data = frame.payload;
    queueEvent(std::move(event), out);
}

void LinkEngine::onHeartbeat(const PeerRef& peer, const Frame& frame, Outbox& out) {
    const int slot = table_.findByPeer(peer);
    if (slot < 0) return refuseBeforeLogin(peer, out);
    touch(table_.at(slot));
    reply(out, peer, FrameType::HeartbeatReply, frame.sequence);
}

void LinkEngine::onLogout(const PeerRef& peer, Outbox& out) {
    const int slot = table_.findByPeer(peer);
    // A logout from an unknown peer is counted but gets no Close frame, unlike data and heartbeats
    // before login.
    if (slot < 0) {
        ++counters_.beforeLogin;
        return;
    }
    endSession(slot, EventKind::Logout, out);
}

void LinkEngine::refuseBeforeLogin(const PeerRef& peer, Outbox& out) {
    ++counters_.beforeLogin;
    // Sends a Close frame with NotLoggedIn and asks for a disconnect; no slot is involved.
    closePeer(peer, CloseReason::NotLoggedIn, out);
}

bool LinkEngine::takeEvent(LinkEvent& event) {
    if (!queue_.pop(event)) return false;
    ++counters_.eventsRead;
    // Half the queue is room for a burst before input has to be held again.
    if (holding_ && queue_.size() <= queue_.limit() / 2) resumeInput();
    return true;
}

void LinkEngine::acknowledge(const LinkEvent& event, Outbox& out) {
    if (event.kind != EventKind::Data) return;
    const int slot = table_.findById(event.id);
    if (slot < 0) return;
    // Goes to the terminal's current peer, which can differ from event.peer if it logged in again
    // from another address after the event was queued.
    reply(out, table_.at(slot).peer, FrameType::DataAck, event.sequence);
}

LinkEngine::SendResult LinkEngine::sendData(const std::string& id, const std::uint8_t* data,
                                            std::size_t length, Outbox& out) {
    if (length == 0 || length > kMaxPayload) return SendResult::BadLength;
    const int slot = table_.findById(id);
    if (slot < 0) return SendResult::Offline;
    Terminal& terminal = table_.at(slot);
    reply(out, terminal.peer, FrameType::HostData, terminal.nextSequence++, data, length);
    return SendResult::Sent;
}

bool LinkEngine::detach(const std::string& id, Outbox& out) {
    const int slot = table_.findById(id);
    if (slot < 0) return false;
    // Unlike endSession, no event is queued: the host asked for this, so it is not told of it.
    closePeer(table_.at(slot).peer, CloseReason::Detached, out);
    table_.release(slot);
    return true;
}

std::size_t LinkEngine::detachAll(CloseReason reason, Outbox& out) {
    const std::vector<int> online = table_.onlineSlots();
    for (int slot : online) {
        closePeer(table_.at(slot).peer, reason, out);
        table_.release(slot);
    }
    // The count is the number of sessions online before the release, all of which were closed.
    return online.size();
}

LinkCounters LinkEngine::counters() const {
    LinkCounters c = counters_;
    c.eventsLost = queue_.lost();
    return c;
}

void LinkEngine::touch(Terminal& terminal) {
    terminal.lastHeardMs = clock_.nowMs();
    terminal.lastHeardTime = clock_.timeText();
}

void LinkEngine::endSession(int slot, EventKind kind, Outbox& out) {
    LinkEvent event;
    event.kind = kind;
    event.id = table_.at(slot).id;
    event.peer = table_.at(slot).peer;
    event.time = clock_.timeText();
    table_.release(slot);
    queueEvent(std::move(event), out);
}

void LinkEngine::closePeer(const PeerRef& peer, CloseReason reason, Outbox& out) {
    const auto code = static_cast<std::uint8_t>(reason);
    reply(out, peer, FrameType::Close, 0, &code, 1);
    out.disconnects.push_back(peer);
}

void LinkEngine::queueEvent(LinkEvent&& event, Outbox& out) {
    // A refused push changes none of these counts; the loss shows up in counters() through
    // queue_.lost().
    if (!queue_.push(std::move(event))) return;
    ++counters_.eventsQueued;
    ++out.newEvents;
    // Only a push that fills the queue starts holding; a push that is refused under Drop never
    // gets here.
    if (limits_.holdInputWhenFull && queue_.full() && !holding_) holdInput();
}

void LinkEngine::holdInput() {
    holding_ = true;
    holdingSinceMs_ = clock_.nowMs();
}

// The time input was held does not count as silence: every idle clock moves on by that much.
void LinkEngine::resumeInput() {
    holding_ = false;
    const std::uint64_t now = clock_.nowMs();
    const std::uint64_t held = now - holdingSinceMs_;
    for (int slot : table_.onlineSlots()) {
        Terminal& terminal = table_.at(static_cast<std::size_t>(slot));
        // Each idle clock moves on by the held time but never past now: with lastHeardMs 1000,
        // held 5000 and now 7000 it becomes 6000; with lastHeardMs 3000 it becomes min(8000, 7000)
        // = 7000.
        terminal.lastHeardMs = terminal.lastHeardMs + held < now ? terminal.lastHeardMs + held : now;
    }
}

void LinkEngine::reply(Outbox& out, const PeerRef& peer, FrameType type, std::uint16_t sequence,
                       const std::uint8_t* payload, std::size_t length) {
    // Packets keep the order of these calls, so a reply queued before a Close frame goes out
    // first.
    out.packets.push_back({peer, encodeFrame(type, sequence, payload, length)});
}

}  // namespace verrin
