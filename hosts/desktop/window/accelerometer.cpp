/*
 * Keeps the first accelerometer SDL can open, or none, and at the end closes it while the sensor
 * subsystem it came from is still up.
 */
#include "hosts/desktop/window/accelerometer.h"

namespace sidethink::desktop {

Accelerometer::Accelerometer()
{
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        return;
    m_subsystem = true;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (m_sensor = SDL_SensorOpen(i)))
            return;
}

Accelerometer::~Accelerometer()
{
    if (m_sensor)
        SDL_SensorClose(m_sensor);
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

}
