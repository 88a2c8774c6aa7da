/*
 * Holds one process-wide factory for remote pay advice objects behind a mutex. Installing a
 * factory replaces the stored one. Making an object copies the factory under the lock, then calls
 * the copy unlocked; with no factory installed it gives nullptr.
 */
#include "epayslip/remote_pay_advice.h"

#include <mutex>

#include "host/call_context.h"

namespace payslip::epayslip {
namespace {

std::mutex factoryMutex;

RemotePayAdviceFactory& Factory() {
  static RemotePayAdviceFactory factory;
  return factory;
}

}  // namespace

void SetRemotePayAdviceFactory(RemotePayAdviceFactory factory) {
  std::lock_guard lock(factoryMutex);
  Factory() = std::move(factory);
}

bool IsRemoteProfile(const host::CallContext& context) {
  return context.clientProfile1 == "EPAYSLIP" || context.clientProfile1 == "TORVALE_NETWORK" ||
         context.clientProfile == "TORVALE_NETWORK";
}

std::unique_ptr<RemotePayAdvice> MakeRemotePayAdvice(db::Connection& connection,
                                                     const host::CallContext& context) {
  RemotePayAdviceFactory factory;
  {
    std::lock_guard lock(factoryMutex);
    // The copy lets the factory run outside the lock, so a concurrent install cannot change it
    // during the call.
    factory = Factory();
  }
  return factory ? factory(connection, context) : nullptr;
}

}  // namespace payslip::epayslip
