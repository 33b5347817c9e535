#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animator;

// Code attached to a controller's state machine by name. Each animator makes its own
// instances when it takes up a controller, so a behaviour may keep state per animator.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // The animator entered the state machine through its entry: when it starts running
  // and after each transition to Exit.
  virtual void OnStateMachineEnter(Animator& /*animator*/, int /*state_machine_path_hash*/) {}
};

// Behaviour types by name, as controllers name them.
class BehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  static BehaviourRegistry& Get();

  // Returns false (and logs an error) when the name is taken.
  bool Add(const std::string& name, Factory factory);
  // nullptr for an unknown name.
  std::unique_ptr<StateMachineBehaviour> Create(const std::string& name) const;
  bool Has(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, Factory>> types_;
};

}  // namespace engine

// Registers behaviour type T under its class name when the program starts; put it in the
// .cpp next to T, in T's namespace.
#define WL_REGISTER_BEHAVIOUR(T)                                                                           \
  [[maybe_unused]] static const bool wl_behaviour_registered_##T = ::engine::BehaviourRegistry::Get().Add( \
      #T, [] { return std::unique_ptr<::engine::StateMachineBehaviour>(new T()); })
