// How large the screen is shown in a space of device pixels, by the desktop's full
// screen rule: sharp at the largest whole factor, unless filling the space shows it more
// than a quarter larger or no whole factor fits.

export const Width = 640;
export const Height = 480;

export function screenScale(deviceWidth, deviceHeight) {
  const fits = Math.min(deviceWidth / Width, deviceHeight / Height);
  const whole = Math.floor(fits);
  const fills = whole === 0 || (4 * deviceWidth > 5 * whole * Width && 4 * deviceHeight > 5 * whole * Height);
  return fills ? { devicePixels: fits, exact: false } : { devicePixels: whole, exact: true };
}
