/*
 * Keeps two lists in step, joint i beside the body it held, because a joint that is gone can no
 * longer be asked for its body.
 */
#include "destruction/components/JointMonitor.h"

#include "engine/core/SceneObject.h"

void JointMonitor::OnStart() {
    m_MonitoredJoints.clear();
    m_rigidbodies.clear();
    for (engine::Joint* joint : Owner().GetComponents<engine::Joint>()) {
        m_MonitoredJoints.emplace_back(joint);
        m_rigidbodies.emplace_back(joint->ConnectedBody());
    }
}

void JointMonitor::OnFixedUpdate() {
    for (size_t i = 0; i < m_MonitoredJoints.size();) {
        if (m_MonitoredJoints[i]) {
            ++i;
            continue;
        }
        // The body is read before both entries go, and i stays, since the next pair moves into its
        // place.
        engine::Rigidbody* body = m_rigidbodies[i].Get();
        m_MonitoredJoints.erase(m_MonitoredJoints.begin() + static_cast<std::ptrdiff_t>(i));
        m_rigidbodies.erase(m_rigidbodies.begin() + static_cast<std::ptrdiff_t>(i));
        onJointRemove.Invoke(body);
        m_RemovedEvent.Invoke(body);
    }
}
