/*
 * Times a container from empty to fully resolved: each round registers 150 singleton services,
 * then asks for them one by one. The services depend on each other in a ring, so the first request
 * already leads to all the rest and later ones mostly find existing instances. That is why
 * registration must finish before the first request.
 */
#include <benchmark/benchmark.h>

#include <utility>

#include "core/di/container.h"

namespace {

using core::di::Container;
using core::di::DependencySink;
using core::di::Injectable;

constexpr int kServices = 150;

// Service<N> depends on the next five services (wrapping around), so one resolution builds a long chain.
template <int N>
struct Service : Injectable, core::di::IDependent {
  // Indices wrap modulo kServices: Service<148> holds 149, 0, 1, 2 and 3. With five services or
  // fewer, a service would depend on itself.
  std::shared_ptr<Service<(N + 1) % kServices>> First;
  std::shared_ptr<Service<(N + 2) % kServices>> Second;
  std::shared_ptr<Service<(N + 3) % kServices>> Third;
  std::shared_ptr<Service<(N + 4) % kServices>> Fourth;
  std::shared_ptr<Service<(N + 5) % kServices>> Fifth;
  int injected = 0;
  void OnInjected() override { ++injected; }

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("First", First);
    d("Second", Second);
    d("Third", Third);
    d("Fourth", Fourth);
    d("Fifth", Fifth);
    Injectable::DeclareDependencies(d);
  }
};

template <int... N>
void RegisterAll(Container& container, std::integer_sequence<int, N...>) {
  (container.RegisterSingleton<Service<N>>(), ...);
}

template <int... N>
void ResolveAll(Container& container, std::integer_sequence<int, N...>) {
  (benchmark::DoNotOptimize(container.Resolve<Service<N>>()), ...);
}

void BM_Resolve150SingletonsWith5DependenciesEach(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh container each round, since singletons kept from the last round would leave nothing
    // to build.
    Container container;
    RegisterAll(container, std::make_integer_sequence<int, kServices>{});
    ResolveAll(container, std::make_integer_sequence<int, kServices>{});
  }
  state.SetItemsProcessed(state.iterations() * kServices);
}
BENCHMARK(BM_Resolve150SingletonsWith5DependenciesEach)->Unit(benchmark::kMicrosecond);

}  // namespace
