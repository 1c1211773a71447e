#pragma once

#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Support/AppLogger.h"
#include "Support/Clock.h"
#include "USB/Device/Api/Hardware/DeviceCompatibilityCheck.h"
#include "USB/Device/DeviceInterface.h"
#include "USB/SerialPortDescription.h"
#include "USB/SerialPortWatcher.h"

namespace palmora {

enum class DeviceConnectionState { Connected, Disconnected };

// Watches the serial ports, opens and grades every unit on an FTDI converter port, and lists
// the accepted ones. Listener callbacks run on the main thread.
class DeviceConnectionManager : public std::enable_shared_from_this<DeviceConnectionManager> {
public:
    using ConnectionClosure = std::function<void(const DeviceInterfacePtr&, DeviceConnectionState)>;
    // A unit's port that still could not be opened when its retries ran out; it stays here
    // until the port goes or opens.
    struct OpenFailure {
        SerialPortDescription port;
        ErrorPtr error;  // a DeviceError.OpenError, with the port's own error as its cause
    };
    using OpenFailureClosure = std::function<void(const std::vector<OpenFailure>&)>;
    // Makes an unopened Device for a port at the given baud rate.
    using DeviceFactory = std::function<DeviceInterfacePtr(const SerialPortDescription&, int32_t baudRate)>;
    // What is watched on the node of a port refused for permissions: udev's rule, chmod, chgrp
    // and an ACL (setfacl, uaccess) each change one of these.
    struct NodeStamp {
        unsigned long long inode = 0;
        unsigned mode = 0;
        unsigned owner = 0;
        unsigned group = 0;
        long long changedSeconds = 0;  // the inode's change time, which an ACL moves too
        long changedNanoseconds = 0;
        bool operator==(const NodeStamp&) const = default;
    };
    // The node's stamp; nothing when it cannot be read (gone).
    using NodeStampReader = std::function<std::optional<NodeStamp>(const std::string& path)>;

    struct Dependencies {
        std::shared_ptr<SerialPortEnumeratorInterface> enumerator;
        std::shared_ptr<SerialPortWatcherInterface> watcher;
        DeviceFactory deviceFactory;
        std::shared_ptr<DeviceCompatibilityCheckInterface> compatibilityCheck;
        // What the retries of a refusing port are timed by; the monotonic clock when none is given.
        ClockPtr clock;
        // Every qualifying port of a listing or report is examined, not only the first: a bench
        // with several units takes them all. The wizard keeps to one unit per report.
        bool everyQualifyingPort = false;
        // Reads the node of a refused port; stat() of the port's path when none is given.
        NodeStampReader nodeStamp;
    };

    // How often the nodes of ports refused for permissions are looked at, and only while there
    // are any: a permission change sends no udev event, and a poll works on every file system.
    static constexpr double kRefusedNodeInterval = 1.5;
    static std::optional<NodeStamp> statNode(const std::string& path);

    // The application's one manager, made on first use with the system's ports and the layouts
    // of the resource directory.
    static std::shared_ptr<DeviceConnectionManager> shared();
    // Starts watching at once and schedules the first scan.
    static std::shared_ptr<DeviceConnectionManager> create(Dependencies dependencies);
    static Dependencies systemDependencies();
    ~DeviceConnectionManager();

    std::vector<DeviceInterfacePtr> availableDevices() const;
    // The port a listed unit was accepted on, as the system described it (USB serial number and
    // all); nothing for a unit that is not listed.
    std::optional<SerialPortDescription> portOf(const DeviceInterfacePtr& device) const;
    // A listed unit as it was accepted: its port as the system described it and what the check found.
    struct ListedUnit {
        SerialPortDescription port;
        DeviceCompatiblityResult grade;
    };
    std::optional<ListedUnit> unitOf(const DeviceInterfacePtr& device) const;
    void setDeviceConnectionClosure(const QUuid& id, ConnectionClosure closure);
    void removeDeviceConnectionClosure(const QUuid& id);

    std::vector<OpenFailure> openFailures() const;
    // The first scan has run and no port is being opened or checked: the units present at start
    // are all listed (or known to be none).
    bool settled() const;
    // Called on the main thread with the whole list whenever it changes.
    void setOpenFailureClosure(const QUuid& id, OpenFailureClosure closure);
    void removeOpenFailureClosure(const QUuid& id);

    void addSerialPort(const SerialPortDescription& port, DeviceConnectionState state);
    DeviceInterfacePtr removeDevice(const SerialPortDescription& port);
    void notifyConnectionChange(const DeviceInterfacePtr& device, DeviceConnectionState state);

    // The watcher's reports; public so that tests can script them.
    void portsConnected(const SerialPortList& ports);
    void portsDisconnected(const SerialPortList& ports);

    static bool qualifies(const SerialPortDescription& port);

    // One named port, without the USB identity filter, graded as discovery grades: the unit
    // opened and checked. A unit that is not Invalid stays open and carries its DeviceInfo.
    struct DirectCheck {
        DeviceInterfacePtr device;
        DeviceCompatiblityResult result;
    };
    static Result<DirectCheck> checkPortSync(const SerialPortDescription& port, const DeviceFactory& factory,
                                             DeviceCompatibilityCheckInterface& check);

private:
    explicit DeviceConnectionManager(Dependencies dependencies);
    void firstScan();
    void addQualifyingPorts(const SerialPortList& ports);
    void tryOpen(const SerialPortDescription& port, DeviceConnectionState state, double window);
    void check(const SerialPortDescription& port, const DeviceInterfacePtr& device, DeviceConnectionState state);
    bool beginExamining(const SerialPortDescription& port);
    bool stillExamining(const SerialPortDescription& port) const;
    void endExamining(const SerialPortDescription& port);
    void setOpenFailure(const SerialPortDescription& port, ErrorPtr error);
    void clearOpenFailure(const SerialPortDescription& port);
    void notifyOpenFailures();
    std::optional<NodeStamp> readNodeStamp(const std::string& path) const;
    void watchRefusedNode(const SerialPortDescription& port, std::optional<NodeStamp> stamp);
    void scheduleNodeLookLocked();
    void lookAtRefusedNodes();

    struct Listed {
        SerialPortDescription port;  // as the port was reported when the unit was accepted
        DeviceInterfacePtr device;
        DeviceCompatiblityResult grade;
    };

    Dependencies _dependencies;
    [[maybe_unused]] LoggingProxy _logger;
    mutable std::mutex _availableDevicesMutex;
    std::vector<Listed> _availableDevices;
    // Ports being opened or checked: a port reported twice (by the first scan and the watcher)
    // is examined once.
    std::vector<SerialPortDescription> _examining;
    bool _firstScanDone = false;
    std::vector<OpenFailure> _openFailures;
    // The nodes of ports refused for permissions, by path, as they were when the open was refused;
    // a change opens the port again. Guarded by _availableDevicesMutex, as is the next look.
    struct RefusedNode {
        SerialPortDescription port;
        std::optional<NodeStamp> stamp;
    };
    std::map<std::string, RefusedNode> _refusedNodes;
    std::shared_ptr<DelayedWork> _nodeLook;
    std::map<QUuid, OpenFailureClosure> _openFailureClosures;
    mutable std::mutex _closuresMutex;
    std::map<QUuid, ConnectionClosure> _deviceConnectionClosures;
};

std::string toString(DeviceConnectionState state);

}  // namespace palmora
