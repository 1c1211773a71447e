#pragma once

#include <atomic>
#include <initializer_list>
#include <vector>

#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/Api/ProcessInterface.h"

namespace palmora {

// The base of the processes that send their commands through device services: the stop token is
// handed to the process once and reaches every service it named, so none can be forgotten.
class StoppableProcess : public ProcessInterface {
public:
    void setStopToken(CancellationTokenPtr stop) final {
        for (auto* service : _services) service->setStopToken(stop);
        _stop = std::move(stop);
    }
    bool canStop() const final { return true; }
    UnitState unitState() const final { return _unitState.load(); }

protected:
    // The services whose commands a stop ends; named once, in the constructor.
    void stopsWith(std::initializer_list<DeviceApiBase*> services) { _services.assign(services); }
    // For a service the run makes later (the read back): the token as it was handed over.
    const CancellationTokenPtr& stopToken() const { return _stop; }
    // Notes where a failure left the unit, before the completion.
    void leftUnit(UnitState state) { _unitState.store(state); }
    // After an attempt to start the application again: where that left the unit.
    void leftUnit(bool applicationRuns) { leftUnit(applicationRuns ? UnitState::Application : UnitState::BootLoader); }

private:
    std::vector<DeviceApiBase*> _services;
    CancellationTokenPtr _stop;
    std::atomic<UnitState> _unitState{UnitState::Unknown};
};

}  // namespace palmora
