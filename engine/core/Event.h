#pragma once
// A multicast delegate: handlers added and removed by id; Invoke runs a copy of the list,
// so a handler may add or remove handlers while it runs.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace engine
