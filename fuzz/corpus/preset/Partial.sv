<?xml version="1.0" encoding="UTF-8"?>

<Tarrowind product="Morvane v2" version="2.1.0">
  <Parameters>
    <PARAM id="Mix" value="50.0"/>
    <PARAM id="Feedback"/>
    <PARAM id="Level" value="1e9"/>
    <PARAM id="Bogus" value="3"/>
  </Parameters>
</Tarrowind>
