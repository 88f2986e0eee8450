#pragma once
// A feature's part registered under a key from the feature's own file, so that adding one edits no shared list.
// Registrations link themselves into one list per kind at static initialisation (a test's when it is made) and
// unlink when they go.

#include <algorithm>
#include <vector>

namespace lb {

// `Replacing`: a test's stand-in, which answers in place of the feature's own for as long as it lives.
enum class Registration { Only, Replacing };

// Reports a key that two features' own registrations claim.
void ReportRegisteredTwice(const char* what, int key);

// `Kind` keeps each kind's list apart (the registrar's own class will do).
template <class Kind, class Key, class Value>
class Registered {
  public:
    Registered(Key key, Value value, Registration kind = Registration::Only)
        : _key(key), _value(value), _kind(kind), _next(s_head) {
        s_head = this;
    }
    ~Registered() {
        for (Registered** at = &s_head; *at; at = &(*at)->_next) {
            if (*at == this) {
                *at = _next;
                break;
            }
        }
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

    // For a key that has one registration: the replacing one made last, else the feature's own; null for none.
    // Two of the features' own are reported (`what` names the kind) and the one linked last answers.
    static const Value* Find(Key key, const char* what) {
        const Registered* own = nullptr;
        bool twice = false;
        for (const Registered* r = s_head; r; r = r->_next) {
            if (r->_key != key) {
                continue;
            }
            if (r->_kind == Registration::Replacing) {
                return &r->_value;
            }
            twice = twice || own != nullptr;
            own = own ? own : r;
        }
        if (twice) {
            ReportRegisteredTwice(what, static_cast<int>(key));
        }
        return own ? &own->_value : nullptr;
    }

    // For a key that many features fill: every registration's value, ordered by `less` (registrations link in no
    // fixed order).
    template <class Less>
    static std::vector<Value> All(Key key, Less less) {
        std::vector<Value> values;
        for (const Registered* r = s_head; r; r = r->_next) {
            if (r->_key == key) {
                values.push_back(r->_value);
            }
        }
        std::stable_sort(values.begin(), values.end(), less);
        return values;
    }

  private:
    // Linked before main runs; changed only by registrations.
    static inline constinit Registered* s_head = nullptr;

    Key _key;
    Value _value;
    Registration _kind;
    Registered* _next;
};

}  // namespace lb
