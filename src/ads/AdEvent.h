#pragma once
// Events an ad raises to the game: each handler gets the ad that raised it (the sender)
// and the event's data. A subscription hands back a token, the one way to unsubscribe.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ads {

class Ad;

// Names one subscription on one ad; 0 is never handed out.
using SubscriptionToken = std::uint64_t;

// Data of an event that carries nothing beyond its sender.
struct AdEventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;  // the network's own words, for the log
};

// What watching a rewarded video to the end earns.
struct Reward {
    std::string type;  // e.g. "coins"
    double amount = 0;

    // The amount in plain decimals, as short as reads back the same: 10 is "10", 2.5 "2.5".
    std::string amountText() const;
};

template <class Data>
class AdEvent;

namespace detail {

class AdEventBase {
public:
    virtual bool unsubscribe(SubscriptionToken token) = 0;
    virtual std::size_t subscriberCount() const = 0;

protected:
    ~AdEventBase() = default;
};

// The events of one ad: hands out their tokens and finds a token's event again.
class AdEventRegistry {
public:
    // Removes the subscription from whichever event has it; false when none has (already
    // removed, or another ad's token).
    bool unsubscribe(SubscriptionToken token);
    // Handlers subscribed to all the events together.
    std::size_t subscriberCount() const;

protected:
    AdEventRegistry() = default;
    AdEventRegistry(const AdEventRegistry&) = delete;
    AdEventRegistry& operator=(const AdEventRegistry&) = delete;
    ~AdEventRegistry() = default;

private:
    template <class Data>
    friend class ads::AdEvent;

    std::vector<AdEventBase*> events_;
    SubscriptionToken lastToken_ = 0;
};

}  // namespace detail

template <class Data>
class AdEvent final : public detail::AdEventBase {
public:
    using Handler = std::function<void(Ad& sender, const Data& data)>;

    explicit AdEvent(detail::AdEventRegistry& owner) : owner_(owner) {
        owner.events_.push_back(this);
    }
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    // Adds a handler, called after those already there; the token removes it again.
    SubscriptionToken subscribe(Handler handler) {
        const SubscriptionToken token = ++owner_.lastToken_;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }
    // False when the token is not (or no longer) one of this event's.
    bool unsubscribe(SubscriptionToken token) override {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [token](const auto& h) { return h.first == token; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    std::size_t subscriberCount() const override { return handlers_.size(); }

    // Calls the handlers subscribed when the event is raised, in order; one removed by an
    // earlier handler is skipped, one added meanwhile waits for the next event. Networks
    // raise events; the game only subscribes.
    void raise(Ad& sender, const Data& data) const {
        const auto snapshot = handlers_;
        for (const auto& [token, handler] : snapshot)
            if (subscribed(token)) handler(sender, data);
    }

private:
    bool subscribed(SubscriptionToken token) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [token](const auto& h) { return h.first == token; });
    }

    detail::AdEventRegistry& owner_;
    std::vector<std::pair<SubscriptionToken, Handler>> handlers_;
};

}  // namespace ads
